/*
 * Runs the level store against real files in temporary folders: it picks a free level number,
 * saves a level under it and adds the name to levels.json. Tests fill a TempFolder, call
 * LevelAssetStore and then compare what is left on disk, with the list checked as exact text, so a
 * change of indentation or line ends fails too. The last test copies the shipped levels, so the
 * program must start in the directory that contains data/levels.
 */
#include "levels/editor/LevelAssetStore.h"

#include "levels/LevelCatalog.h"
#include "levels/LevelData.h"
#include "levels/LevelDataJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace sk {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        path = fs::temp_directory_path() / ("sk_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The path is the same for every TempFolder made within one test, so leftovers are deleted
        // first, and two of them must not be alive at once.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path path;
};

LevelData Playable() {
    LevelData level;
    level.rollerHolderDataList = {RollerHolderData{}};
    level.rollerHolderCount = 1;
    level.cameraMoveDataList = {CameraMoveData{0.0f}};
    return level;
}

TEST(LevelAssetStore, TheNextFreeNumberIsTheSmallestMissingOne) {
    struct Case {
        std::vector<std::string> present;
        std::string next;
    };
    // The third and fourth cases show that a gap is filled before the numbering goes on. In the
    // last, no name is spelled exactly Level1.json, so number 1 is still free.
    const Case cases[] = {
        {{}, "Level1.json"},
        {{"Level1.json", "Level2.json"}, "Level3.json"},
        {{"Level2.json"}, "Level1.json"},
        {{"Level1.json", "Level3.json"}, "Level2.json"},
        {{"Level1.asset", "level1.json", "Level01.json"}, "Level1.json"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        for (const std::string& name : c.present) folder.Write(name, "{}");
        EXPECT_EQ(LevelAssetStore::NextFreeLevelFile(folder.path), c.next) << c.present.size() << " present";
    }
}

TEST(LevelAssetStore, SavesUnderTheFreeNameAndAppendsItToTheLevelList) {
    TempFolder folder;
    // This text is not JSON, so the save has to succeed without parsing the level files already
    // there.
    folder.Write("Level1.json", "kept as it is");
    folder.Write("levels.json", "{\"levels\": [\"Level1.json\"]}");
    LevelData level = Playable();
    level.spawnNewRollerCount = 2;
    const DataResult<std::string> stored = LevelAssetStore::SaveAsset(level, folder.path);
    ASSERT_TRUE(stored.Ok()) << stored.Error().ToString();
    EXPECT_EQ(stored.Value(), "Level2.json");
    EXPECT_EQ(folder.Read("Level1.json"), "kept as it is");
    const DataResult<LevelData> reread = LevelDataJson::Load(folder.path / "Level2.json");
    ASSERT_TRUE(reread.Ok());
    EXPECT_EQ(reread.Value(), level);
    EXPECT_EQ(folder.Read("levels.json"), "{\n  \"levels\": [\n    \"Level1.json\",\n    \"Level2.json\"\n  ]\n}\n");
}

TEST(LevelAssetStore, AMissingListIsStartedAndABrokenOneStopsTheSave) {
    TempFolder folder;
    ASSERT_TRUE(LevelAssetStore::SaveAsset(Playable(), folder.path).Ok());
    EXPECT_EQ(folder.Read("levels.json"), "{\n  \"levels\": [\n    \"Level1.json\"\n  ]\n}\n");

    // Numbers cannot be file names, so this list is refused. Level1.json exists by now, so the
    // save would have used Level2.json; its absence shows that a bad list leaves no new level file
    // behind.
    folder.Write("levels.json", "{\"levels\": [1, 2]}");
    const DataResult<std::string> refused = LevelAssetStore::SaveAsset(Playable(), folder.path);
    ASSERT_FALSE(refused.Ok());
    EXPECT_FALSE(fs::exists(folder.path / "Level2.json")) << "nothing half done";
    EXPECT_EQ(folder.Read("levels.json"), "{\"levels\": [1, 2]}");
}

TEST(LevelAssetStore, TheShippedListKeepsItsLayoutWhenALevelIsAdded) {
    TempFolder folder;
    for (const auto& entry : fs::directory_iterator("data/levels")) fs::copy(entry.path(), folder.path / entry.path().filename());
    const std::string before = folder.Read("levels.json");
    const DataResult<std::string> stored = LevelAssetStore::SaveAsset(Playable(), folder.path);
    ASSERT_TRUE(stored.Ok());
    const std::string after = folder.Read("levels.json");
    // The shipped text with one more line.
    const std::string tail = "\"\n  ]\n}\n";
    // The tail begins at the closing quote of the last name. Cutting it off, adding a comma and
    // the new name, then putting the tail back gives the expected text, which holds only if the
    // shipped list ends in exactly this layout.
    ASSERT_EQ(before.substr(before.size() - tail.size()), tail);
    EXPECT_EQ(after, before.substr(0, before.size() - tail.size()) + "\",\n    \"" + stored.Value() + tail);
    const DataResult<LevelCatalog> catalog = LevelCatalog::Load(folder.path);
    ASSERT_TRUE(catalog.Ok()) << catalog.Error().ToString();
    EXPECT_EQ(fs::path(catalog.Value().Files().back()).filename(), stored.Value());
}

} // namespace
} // namespace sk
