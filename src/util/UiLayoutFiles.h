#pragma once

#include "util/DataError.h"

#include <filesystem>
#include <optional>
#include <span>
#include <utility>

namespace sk::engine {
class UiLayout;
}

namespace sk {

// A layout file's name below the ui folder, without ".json", and where it is read into.
using UiLayoutFile = std::pair<const char*, engine::UiLayout*>;

// Reads each layout from uiFolder/NAME.json in order; the first failure as a data error
// naming its file.
std::optional<DataError> LoadUiLayouts(const std::filesystem::path& uiFolder, std::span<const UiLayoutFile> layouts);

} // namespace sk
