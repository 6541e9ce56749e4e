/*
 * Finds a layout's JSON file by name, loads it through engine::UiLayout and turns a failure into a
 * DataError.
 */
#include "util/LayoutFile.h"

#include "engine/ui/UiLayout.h"

#include <string>

namespace sk {

std::optional<DataError> LoadLayoutFile(const std::filesystem::path& dataFolder, std::string_view name,
                                        engine::UiLayout& out) {
    const std::filesystem::path file = dataFolder / "ui" / (std::string(name) + ".json");
    std::string error;
    if (engine::UiLayout::Load(file, out, error)) return std::nullopt;
    const std::string prefix = file.string() + ": ";
    // DataError::ToString() puts the file in front itself, so a leading path is cut.
    if (error.starts_with(prefix)) error.erase(0, prefix.size());
    return DataError{file.generic_string(), "", error};
}

} // namespace sk
