#include "levels/LevelCheck.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace sk {

namespace {

std::string Number(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

DataResult<LevelCheckRules> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    LevelCheckRules rules;
    root.ReadField("cameraViewBottom", rules.cameraViewBottom);
    if (root.Failed()) return *root.Error();
    return rules;
}

} // namespace

DataResult<LevelCheckRules> LevelCheckRules::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<LevelCheckRules> LevelCheckRules::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

std::vector<DataError> CheckLevel(const LevelData& level, const std::string& file, const LevelCheckRules& rules) {
    std::vector<DataError> problems;
    const auto standCount = level.rollerHolderDataList.size();
    if (level.rollerHolderCount < 0 || static_cast<std::size_t>(level.rollerHolderCount) != standCount) {
        problems.push_back({file, "rollerHolderCount",
                            "is " + std::to_string(level.rollerHolderCount) + " but rollerHolderDataList has " +
                                std::to_string(standCount) + " stands"});
    }

    if (level.hasMultiplerFloors && !level.cameraMoveDataList.empty() && standCount > 0) {
        std::size_t lowest = 0;
        for (std::size_t i = 1; i < standCount; ++i) {
            if (level.rollerHolderDataList[i].position.y < level.rollerHolderDataList[lowest].position.y) lowest = i;
        }
        const float lowestY = level.rollerHolderDataList[lowest].position.y;
        const float lastCamera = level.cameraMoveDataList.back().cameraPosY;
        const float viewBottom = lastCamera + rules.cameraViewBottom;
        if (lowestY < viewBottom) {
            problems.push_back({file, "cameraMoveDataList",
                                "the lowest stand (rollerHolderDataList[" + std::to_string(lowest) + "], y " +
                                    Number(lowestY) + ") lies below the view of the last camera entry (cameraPosY " +
                                    Number(lastCamera) + ", view down to " + Number(viewBottom) +
                                    "): the level asks for more descents than the list has entries"});
        }
    }
    return problems;
}

} // namespace sk
