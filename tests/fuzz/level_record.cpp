// Level records: the reader, the limits and the authoring check; a record that loads
// writes back to a text that loads to the same record.

#include "FuzzSupport.h"
#include "levels/LevelCheck.h"
#include "levels/LevelDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    fuzz::Scratch();
    static const LevelCheckRules rules = LevelCheckRules::Load(fuzz::DataDir() / "levels" / "level_check.json").Value();
    const DataResult<LevelData> level = LevelDataJson::Parse(fuzz::Text(data, size), "Level.json");
    if (!level.Ok()) return 0;
    CheckLevelLimits(level.Value(), "Level.json", rules.limits);
    CheckLevel(level.Value(), "Level.json", rules);
    const DataResult<LevelData> again = LevelDataJson::Parse(LevelDataJson::Write(level.Value()), "Level.json");
    fuzz::Require(again.Ok() && again.Value() == level.Value());
    return 0;
}
