/*
 * Checks how AppOptions::Parse turns command-line words into options or an error message. Accepted
 * lines are compared field by field, refused ones by a piece of their message. The tests assert
 * that options is set before reading through it and print the error if it is not.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

// Lets a test write its arguments as a braced list; the vector lives until Parse returns.
AppOptionsResult ParseArgs(std::vector<std::string_view> args) { return AppOptions::Parse(args); }

TEST(AppOptionsTest, DefaultsArePortraitWindowWithFixedSeed) {
    const AppOptionsResult r = ParseArgs({});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
    EXPECT_EQ(r.options->video, AppOptions::Video::Window);
    EXPECT_EQ(r.options->seed, AppOptions::kDefaultSeed);
    EXPECT_FALSE(r.options->fixedStep);
    EXPECT_EQ(r.options->scene, AppOptions::SceneKind::Game);
    EXPECT_TRUE(r.options->script.empty());
}

TEST(AppOptionsTest, EveryOptionIsRead) {
    // Covers both spellings of a value, "--data d" as two words and "--user-dir=u" as one. The
    // seed is 2^64 - 1, the largest a 64-bit unsigned number holds, so a signed or narrower parse
    // would fail here.
    const AppOptionsResult r = ParseArgs({"--data", "d", "--user-dir=u", "--seed", "18446744073709551615", "--fixed-step",
                                          "--size", "720x1280", "--offscreen", "--script", "-", "--render-demo"});
    ASSERT_TRUE(r.options) << r.error;
    const AppOptions& o = *r.options;
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.userDir, "u");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.video, AppOptions::Video::Offscreen);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.scene, AppOptions::SceneKind::Demo);
    // --render-demo picks the demo scene and leaves engineDemo off; --demo is the option that sets
    // it.
    EXPECT_FALSE(o.engineDemo);
    EXPECT_TRUE(ParseArgs({"--demo"}).options->engineDemo);
}

TEST(AppOptionsTest, HeadlessAndHelp) {
    EXPECT_EQ(ParseArgs({"--headless"}).options->video, AppOptions::Video::Headless);
    EXPECT_TRUE(ParseArgs({"--help"}).options->help);
    EXPECT_TRUE(ParseArgs({"-h"}).options->help);
    EXPECT_NE(AppOptions::Usage().find("--script FILE"), std::string::npos);
}

// One refused command line and a piece of text its error must contain. The piece may be just the
// start of the message where the rest does not matter.
struct BadCase {
    std::vector<std::string_view> args;
    const char* errorPart;
};

class AppOptionsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(AppOptionsBadTest, IsRefusedWithAMessageNamingTheProblem) {
    const AppOptionsResult r = AppOptions::Parse(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

// The seed 99999999999999999999 has as many digits as the largest 64-bit value but is greater, so
// it must be refused rather than wrapped. "0x960" is a width of 0 in the WIDTHxHEIGHT form, not a
// hexadecimal number. The last row joins two options that are each accepted alone.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOptionsBadTest,
    testing::Values(BadCase{{"--fast"}, "unknown option '--fast'"},
                    BadCase{{"game.txt"}, "unknown option 'game.txt'"},
                    BadCase{{"--seed"}, "--seed needs a value"},
                    BadCase{{"--seed", "-1"}, "bad value for --seed: '-1'"},
                    BadCase{{"--seed", "12abc"}, "bad value for --seed"},
                    BadCase{{"--seed", "99999999999999999999"}, "bad value for --seed"},
                    BadCase{{"--size", "540"}, "bad value for --size: '540'"},
                    BadCase{{"--size", "0x960"}, "bad value for --size"},
                    BadCase{{"--size", "540x-960"}, "bad value for --size"},
                    BadCase{{"--size", "540x960x2"}, "bad value for --size"},
                    BadCase{{"--size", "100000x960"}, "bad value for --size"},
                    BadCase{{"--data"}, "--data needs a value"},
                    BadCase{{"--script="}, "--script needs a value"},
                    BadCase{{"--headless=yes"}, "--headless takes no value"},
                    BadCase{{"--offscreen", "--headless"}, "cannot be combined"}));

TEST(AppOptionsTest, EditorAndCaptureModes) {
    const AppOptionsResult editor = ParseArgs({"--editor", "5"});
    ASSERT_TRUE(editor.options) << editor.error;
    EXPECT_EQ(editor.options->scene, AppOptions::SceneKind::Editor);
    EXPECT_EQ(editor.options->editorLevel, "5");
    EXPECT_EQ(editor.options->width, 1280) << "landscape unless --size says otherwise";
    EXPECT_EQ(editor.options->height, 800);
    // --size comes before --editor here, so the editor's own 1280x800 must not overwrite a size
    // given earlier.
    const AppOptionsResult sized = ParseArgs({"--size", "1600x900", "--editor=data/levels/Level2.json"});
    ASSERT_TRUE(sized.options) << sized.error;
    EXPECT_EQ(sized.options->width, 1600);
    EXPECT_EQ(sized.options->editorLevel, "data/levels/Level2.json");

    // --capture takes the two words after it, and the options that follow are still read.
    const AppOptionsResult capture = ParseArgs({"--capture", "in.json", "out.json", "--data", "d"});
    ASSERT_TRUE(capture.options) << capture.error;
    EXPECT_EQ(capture.options->captureIn, "in.json");
    EXPECT_EQ(capture.options->captureOut, "out.json");
    EXPECT_EQ(capture.options->dataDir, "d");

    // In turn: one file instead of two, the "=" form that --capture does not take, an editor
    // without its level, and two modes at once. Only the refusal and some message are required,
    // not the wording.
    for (const std::vector<std::string_view>& bad :
         {std::vector<std::string_view>{"--capture", "in.json"}, {"--capture=in.json", "out.json"}, {"--editor"},
          {"--editor", "1", "--capture", "a", "b"}}) {
        const AppOptionsResult r = ParseArgs(bad);
        EXPECT_FALSE(r.options) << bad.front();
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace sk
