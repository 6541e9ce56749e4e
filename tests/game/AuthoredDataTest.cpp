/*
 * Loads the whole data folder, first as shipped and then with one table broken at a time. A single
 * bad table must fail the complete load with an error that names its file and field.
 */
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

namespace sk {
namespace {

namespace fs = std::filesystem;

TEST(AuthoredData, ShippedDataLoadsCompletely) {
    auto data = AuthoredData::Load("data");
    ASSERT_TRUE(data.Ok()) << data.Error().ToString();
    EXPECT_FALSE(data.Value().gameSettings.checkInternetConnection);
    EXPECT_TRUE(data.Value().gameSettings.isBGMEnabled);
    EXPECT_GE(data.Value().levels.Levels().size(), 7u);
    EXPECT_NE(data.Value().palette.GetColorByColorType(ColorTypes::Indigo), glm::vec4(0.0f));
}

class BrokenDataFolder : public testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep test processes running side by side out of each
        // other's folder.
        _folder = fs::temp_directory_path() /
                  ("sk_authored_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        fs::copy("data/config", _folder / "config", fs::copy_options::recursive);
        fs::copy("data/levels", _folder / "levels", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path _folder;
};

TEST_F(BrokenDataFolder, AnyBrokenTableStopsTheWholeLoad) {
    const std::pair<fs::path, std::string> cases[] = {
        {"config/settings.json", "isLeaderboardActive: missing field"},
        {"config/palette.json", "colorDictionary: missing field"},
        {"levels/Level5.json", "rollerHolderDataList: missing field"},
        {"config/scene.json", "stand: missing field"},
    };
    for (const auto& [file, error] : cases) {
        // Restores an intact copy, so only the current file is broken. SetUp deletes the old
        // folder first, since copying onto existing files would fail.
        SetUp();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(_folder / file, std::ios::trunc) << "{}";
        auto data = AuthoredData::Load(_folder);
        ASSERT_FALSE(data.Ok()) << file;
        EXPECT_EQ(data.Error().ToString(), (_folder / file).generic_string() + ": " + error);
    }
}

} // namespace
} // namespace sk
