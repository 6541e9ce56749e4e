/*
 * Reads the layouts in the order given and stops at the first failure: those before it stay
 * loaded, those after it are not touched.
 */
#include "util/UiLayoutFiles.h"

#include "engine/ui/UiLayout.h"

#include <string>

namespace sk {

std::optional<DataError> LoadUiLayouts(const std::filesystem::path& uiFolder, std::span<const UiLayoutFile> layouts) {
    for (const auto& [name, layout] : layouts) {
        const std::filesystem::path file = uiFolder / (std::string(name) + ".json");
        std::string error;
        if (!engine::UiLayout::Load(file, *layout, error)) {
            // The data error carries the file separately, so a message that already starts with it
            // would name it twice.
            const std::string prefix = file.generic_string() + ": ";
            if (error.starts_with(prefix)) error.erase(0, prefix.size());
            return DataError{file.generic_string(), "", error};
        }
    }
    return std::nullopt;
}

} // namespace sk
