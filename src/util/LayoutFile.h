#pragma once

#include "util/DataError.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace sk::engine {
class UiLayout;
}

namespace sk {

// Loads the screen layout dataFolder/ui/<name>.json; the error names the file once.
std::optional<DataError> LoadLayoutFile(const std::filesystem::path& dataFolder, std::string_view name,
                                        engine::UiLayout& out);

} // namespace sk
