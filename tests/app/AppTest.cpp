/*
 * Runs the whole application without a window and judges it by its exit code, its two output
 * streams, its JSON dumps and the files it leaves. A test either writes a script and calls Run, or
 * steps an App itself with Start, Frame, RunHarnessLine and Finish. Scripts and player data live
 * in a temporary folder made for each test, while the game data is the real one unless the test
 * replaces it. Several runs in one test share that folder, so progress saved by one is there for
 * the next.
 */
#include "app/App.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace sk {
namespace {

namespace fs = std::filesystem;

class AppTest : public testing::Test {
protected:
    // The process id and test name keep tests that run side by side out of each other's folders.
    // Clearing first removes what an interrupted run with the same id may have left.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sk_app_test_" + std::to_string(getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Uses one file name for every script, so a second call replaces the first script; run the
    // first before writing the next. The temporary stream closes at the end of its statement, so
    // the text is on disk before the path is returned.
    std::string WriteScript(const std::string& text) {
        const fs::path path = dir / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    // Only names the user folder without creating it, so a test can tell from its presence whether
    // the application wrote there. An empty script leaves the test to drive the frames itself.
    AppOptions Headless(const std::string& script, AppOptions::SceneKind kind = AppOptions::SceneKind::Demo) {
        AppOptions o;
        o.scene = kind;
        o.video = AppOptions::Video::Headless;
        o.dataDir = App::DefaultDataDir().string();
        o.userDir = (dir / "user").string();
        o.script = script;
        return o;
    }
    // Empties both streams first, so they hold the output of the latest run only. The App is
    // destroyed before the caller checks anything, and a second call starts a new one that shares
    // nothing but the files in dir.
    int Run(const AppOptions& o) {
        out.str({});
        err.str({});
        App app(o, out, err);
        return app.Run();
    }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

// The stepped run the browser drives: harness lines between frames, their output returned.
TEST_F(AppTest, HarnessLinesRunBetweenFramesAndReturnWhatTheyPrint) {
    App app(Headless(""), out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    ASSERT_TRUE(app.Frame());
    const nlohmann::json first = nlohmann::json::parse(app.RunHarnessLine("dump -"));
    EXPECT_EQ(first["frame"], 1);

    // The tap presses now and releases after the next frame; the demo button counts it.
    EXPECT_EQ(app.RunHarnessLine("tap 540 775"), "");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Frame());
    const nlohmann::json after = nlohmann::json::parse(app.RunHarnessLine("dump -"));
    EXPECT_EQ(after["frame"], 4);
    bool counted = false;
    for (const nlohmann::json& t : after["ui"]["texts"]) counted = counted || t["text"] == "Clicks: 1";
    EXPECT_TRUE(counted) << after["ui"]["texts"].dump();

    // A bad line reports itself; the next line runs as if nothing had happened.
    const std::string error = app.RunHarnessLine("tapp 1 2");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("error: page:", 0), 0u) << error;
    EXPECT_NE(error.find("unknown command 'tapp'"), std::string::npos) << error;
    EXPECT_TRUE(nlohmann::json::parse(app.RunHarnessLine("dump -")).contains("ui"));
    // A line that waits leaves the later ones queued: they run (and print) in a later frame.
    EXPECT_EQ(app.RunHarnessLine("frames 2"), "");
    // Prints nothing yet, because it waits in the queue behind "frames 2".
    EXPECT_EQ(app.RunHarnessLine("dump -"), "");
    // The count stands at 4. This frame makes it 5 and the dump still waits; the next makes it 6
    // and the dump runs. Its text goes to out, as no RunHarnessLine call is there to return it,
    // and the whole of out parses as that one dump because earlier ones were returned instead.
    ASSERT_TRUE(app.Frame());
    EXPECT_TRUE(out.str().empty());
    ASSERT_TRUE(app.Frame());
    EXPECT_EQ(nlohmann::json::parse(out.str())["frame"], 6);
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(AppTest, HeadlessScriptWritesADumpWithTheSceneAndTheHarnessSections) {
    const fs::path dumpPath = dir / "dump.json";
    // The two dumps follow each other with no frame between them, which is what lets them be
    // compared for equality below.
    AppOptions o = Headless(WriteScript("frames 9\ntap 540 775\nframes 2\ndump " + dumpPath.string() + "\ndump -\n"));
    o.seed = 77;
    ASSERT_EQ(Run(o), 0) << err.str();

    std::ifstream file(dumpPath);
    const nlohmann::json d = nlohmann::json::parse(file);
    for (const char* key : {"frame", "time", "unscaledTime", "timeScale", "objects", "app", "ui"})
        EXPECT_TRUE(d.contains(key)) << key;
    // The script starts after frame 1: 1 + 9 + 1 (tap) + 2.
    EXPECT_EQ(d["frame"], 13);
    // Thirteen steps of 1/60 second are about 0.217 seconds, however long the run really took.
    EXPECT_NEAR(d["time"].get<double>(), 13.0 / 60.0, 1e-3);
    EXPECT_EQ(d["app"]["seed"], 77);
    EXPECT_EQ(d["app"]["video"], "headless");
    // Headless() does not set fixedStep, so the run without a window has to turn it on by itself.
    EXPECT_EQ(d["app"]["fixedStep"], true);
    // The tap hit the demo's button, whose rect the dump gives in reference units.
    ASSERT_EQ(d["ui"]["buttons"].size(), 1u) << d["ui"].dump();
    // The tap point is the middle of this rect: 260 + 560 / 2 = 540 and 690 + 170 / 2 = 775.
    // Moving the button means changing the taps in these tests as well.
    EXPECT_EQ(d["ui"]["buttons"][0]["path"], "UiDemo/Panel/Button");
    EXPECT_EQ(d["ui"]["buttons"][0]["rect"], nlohmann::json::parse("[260, 690, 560, 170]"));
    bool counted = false;
    for (const nlohmann::json& t : d["ui"]["texts"]) counted = counted || t["text"] == "Clicks: 1";
    EXPECT_TRUE(counted) << d["ui"]["texts"].dump();
    ASSERT_TRUE(d["objects"].is_array());
    ASSERT_FALSE(d["objects"].empty());
    const nlohmann::json& root = d["objects"][0];
    for (const char* key : {"name", "active", "position", "components"}) EXPECT_TRUE(root.contains(key)) << key;

    // `dump -` wrote the same state as one line on the output stream.
    const std::string line = out.str();
    ASSERT_FALSE(line.empty());
    // The first newline is also the last character, so the dump is exactly one line, as Lines
    // needs it to be.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(nlohmann::json::parse(line), d);
    // Everything the game stores went to the user directory.
    EXPECT_TRUE(fs::is_directory(dir / "user"));
}

TEST_F(AppTest, AScriptErrorNamesTheLineAndFails) {
    const std::string script = WriteScript("frames 1\n\ndump -\ntapp 1 2\n");
    EXPECT_EQ(Run(Headless(script)), 1);
    EXPECT_EQ(err.str(), script + ":4: unknown command 'tapp'\n");
    EXPECT_TRUE(out.str().empty()) << "nothing may run before a bad line";

    // The command itself is known, but this run has no rendering, so it is refused with its line
    // number as well.
    const std::string shot = WriteScript("frames 1\nscreenshot x.png\n");
    EXPECT_EQ(Run(Headless(shot)), 1);
    EXPECT_NE(err.str().find(shot + ":2: no screenshot without rendering"), std::string::npos) << err.str();

    AppOptions missing = Headless((dir / "none.txt").string());
    EXPECT_EQ(Run(missing), 1);
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos) << err.str();
    // A folder opens as a stream that reads nothing; it must not pass for an empty script.
    fs::create_directories(dir / "scripts");
    EXPECT_EQ(Run(Headless((dir / "scripts").string())), 1);
    EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
}

// Puts a settings file that is not JSON in a data folder of its own. The failure must be one line
// that names the file, and the user folder must not exist afterwards, so the data has to be read
// before anything is stored.
TEST_F(AppTest, BrokenDataStopsBeforeThePlayerDataIsTouched) {
    fs::create_directories(dir / "data" / "config");
    std::ofstream(dir / "data" / "config" / "settings.json") << "{ not json";
    AppOptions o = Headless(WriteScript("quit\n"));
    o.dataDir = (dir / "data").string();
    EXPECT_EQ(Run(o), 1);
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("spoolknit: ", 0), 0u) << message;
    EXPECT_NE(message.find("settings.json"), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_FALSE(fs::exists(dir / "user"));
}

// Both runs use the default seed, but the second finds the user folder the first one left. The
// dumps can match only if nothing saved there shows up in them.
TEST_F(AppTest, TheSameSeedAndScriptGiveTheSameDump) {
    const std::string script = WriteScript("frames 30\ntap 540 775\nframes 30\ndump -\n");
    ASSERT_EQ(Run(Headless(script)), 0) << err.str();
    const std::string first = out.str();
    ASSERT_EQ(Run(Headless(script)), 0) << err.str();
    EXPECT_EQ(out.str(), first);
}

// Reads one JSON document per line, in the order of the script's dumps. A line that is not JSON,
// even a blank one, makes parse throw and fails the test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The three dumps show the menu on level 1, play after "start", and level 2 after "debug next".
TEST_F(AppTest, TheGameSceneIsDrivenByTheHarnessCommandsAndKeepsProgress) {
    const std::string script = WriteScript(
        "frames 120\ndump -\nstart\nframes 60\ndump -\ndebug next\nframes 120\ndump -\n");
    ASSERT_EQ(Run(Headless(script, AppOptions::SceneKind::Game)), 0) << err.str();
    const std::vector<nlohmann::json> dumps = Lines(out.str());
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["game"]["gameState"], "Menu");
    EXPECT_EQ(dumps[0]["game"]["level"], 1);
    EXPECT_EQ(dumps[1]["game"]["gameState"], "Gameplay");
    EXPECT_EQ(dumps[2]["game"]["level"], 2);
    EXPECT_FALSE(dumps[2]["game"]["stands"].empty());

    // The level reached was flushed to the user directory and is there on the next start.
    const std::string again = WriteScript("frames 120\ndump -\n");
    ASSERT_EQ(Run(Headless(again, AppOptions::SceneKind::Game)), 0) << err.str();
    EXPECT_EQ(Lines(out.str()).at(0)["game"]["level"], 2);
}

// The game goes to the level editor on the level in play under the cover and comes back to the
// menu; the cover is closed half-way and open again after.
TEST_F(AppTest, TheEditorOpensOnTheLevelInPlayUnderTheCoverAndTheGameComesBack) {
    // The same jump to a level, but the editor was never opened, so closing it must fail the run.
    const std::string script = WriteScript(
        "frames 120\ndebug goto 4\nframes 2\neditor close\n");
    EXPECT_NE(Run(Headless(script, AppOptions::SceneKind::Game)), 0) << "no editor to close in the game";
    EXPECT_NE(err.str().find("the level editor is not open"), std::string::npos) << err.str();

    // Dumps 10 frames after opening, 50 frames after opening, 40 frames after closing and 160
    // frames after closing. Both scripts jump to level 4 themselves, so what the first run saved
    // does not matter.
    const std::string trip = WriteScript(
        "frames 120\ndebug goto 4\nframes 2\neditor open\nframes 10\ndump -\nframes 40\ndump -\n"
        "editor close\nframes 40\ndump -\nframes 120\ndump -\n");
    ASSERT_EQ(Run(Headless(trip, AppOptions::SceneKind::Game)), 0) << err.str();
    const std::vector<nlohmann::json> dumps = Lines(out.str());
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["game"]["level"], 4) << "still the game while the doors close";
    // A dump carries a "game" or an "editor" section according to the scene that is up, so these
    // checks tell when the switch happened.
    EXPECT_FALSE(dumps[0].contains("editor"));
    ASSERT_TRUE(dumps[1].contains("editor"));
    EXPECT_FALSE(dumps[1].contains("game"));
    EXPECT_NE(dumps[1]["editor"]["file"].get<std::string>().find("Level4.json"), std::string::npos);
    ASSERT_TRUE(dumps[2].contains("game"));
    EXPECT_FALSE(dumps[2].contains("editor"));
    EXPECT_EQ(dumps[3]["game"]["gameState"], "Menu");
    EXPECT_EQ(dumps[3]["game"]["level"], 4);
}

// Compares the whole text, so "Level 1" is not found in "Level 10". The checks for labels that
// must be gone rely on this.
bool ShowsText(const nlohmann::json& dump, const std::string& text) {
    for (const nlohmann::json& t : dump["ui"]["texts"])
        if (t["text"] == text) return true;
    return false;
}

TEST_F(AppTest, DebugJumpsFromTheMenuBuildTheLevelAndRelabelTheMenu) {
    const std::string script = WriteScript("frames 120\ndump -\ndebug goto 9\nframes 2\ndump -\ndebug next\nframes 2\ndump -\n");
    ASSERT_EQ(Run(Headless(script, AppOptions::SceneKind::Game)), 0) << err.str();
    const std::vector<nlohmann::json> dumps = Lines(out.str());
    ASSERT_EQ(dumps.size(), 3u);
    ASSERT_EQ(dumps[0]["game"]["gameState"], "Menu");
    EXPECT_TRUE(ShowsText(dumps[0], "Level 1"));

    struct Case {
        int level;
        const char* file;
    };
    // One entry for each jump: goto 9, then next to 10. The first dump was taken before any jump,
    // so case i belongs to dumps[i + 1].
    const Case cases[] = {{9, "Level9.json"}, {10, "Level10.json"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const nlohmann::json& game = dumps[i + 1]["game"];
        const Case& c = cases[i];
        EXPECT_EQ(game["gameState"], "Menu");
        EXPECT_EQ(game["level"], c.level);
        EXPECT_EQ(game["levelFile"], c.file);
        // The expected number of stands is read from the level's own file, so editing the level
        // does not break the test.
        std::ifstream record(fs::path(App::DefaultDataDir()) / "levels" / c.file);
        const nlohmann::json level = nlohmann::json::parse(record);
        EXPECT_EQ(game["stands"].size(), level["rollerHolderDataList"].size()) << c.file << " is built";
        EXPECT_TRUE(ShowsText(dumps[i + 1], "Level " + std::to_string(c.level))) << c.file;
        // The label from before the jump must be gone: 9 - 8 = 1 for the jump from level 1, and 10
        // - 1 = 9 for the step after it.
        EXPECT_FALSE(ShowsText(dumps[i + 1], "Level " + std::to_string(c.level - (i == 0 ? 8 : 1)))) << c.file;
    }
}

TEST_F(AppTest, BadDebugCommandsStopTheRunWithTheirLine) {
    struct Case {
        const char* line;
        std::string error;
    };
    const std::string actions = " (expected one of clear-prefs, goto, next, prev, restart)";
    for (const Case& c : std::vector<Case>{Case{"debug goto x", "debug goto: bad N 'x' (expected a whole number >= 1)"},
                          Case{"debug goto 0", "debug goto: bad N '0' (expected a whole number >= 1)"},
                          Case{"debug goto", "debug goto: missing N (expected a whole number >= 1)"},
                          Case{"debug jump", "debug: bad ACTION 'jump'" + actions},
                          Case{"debug", "debug: missing ACTION" + actions},
                          Case{"debug next 2", "debug next: unexpected '2' (usage: debug next)"},
                          Case{"start now", "start: unexpected 'now' (usage: start)"}}) {
        const std::string script = WriteScript(std::string("frames 2\n") + c.line + "\ndump -\n");
        EXPECT_EQ(Run(Headless(script, AppOptions::SceneKind::Game)), 1) << c.line;
        EXPECT_NE(err.str().find(script + ":2: " + c.error), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << c.line;
    }
}

// Each area's commands come through the one registry: a sound line acts, a bad argument is
// refused in the registry's words before the command runs.
TEST_F(AppTest, EachAreasCommandsRunThroughTheRegistry) {
    App app(Headless("", AppOptions::SceneKind::Game), out, err);
    ASSERT_TRUE(app.Start()) << err.str();
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(app.Frame());
    auto dump = [&app] { return nlohmann::json::parse(app.RunHarnessLine("dump -")); };
    // The balance is read before the commands run, so the test holds whatever amount a new player
    // starts with.
    const double gold = dump()["currencies"]["Gold"]["stored"].get<double>();

    struct Case {
        const char* line;
        std::string error;  // empty: runs
    };
    // All lines go to the same running App, so each refusal must also leave it able to take the
    // next line. "tap-stand 999" is a well-formed number that fails only because no such stand
    // exists, and its message has no command name in front.
    for (const Case& c : std::vector<Case>{
             {"debug goto 3", ""},
             {"debug goto three", "debug goto: bad N 'three' (expected a whole number >= 1)"},
             {"earn Gold 90 5", ""},
             {"earn Gold 90.5", "earn: bad AMOUNT '90.5' (expected a whole number from 1 to 16777216)"},
             {"clock +60", ""},
             {"clock 60", "clock: bad SECONDS '60' (expected +N or -N whole seconds, at most ten years)"},
             {"tap-stand -1", "tap-stand: bad I '-1' (expected a whole number >= 0)"},
             {"tap-stand 999", "no stand 999 on screen"},
             {"tap-ui", "tap-ui: missing NAME (expected a word)"},
             {"accuracy swing", "accuracy: bad ACTION 'swing' (expected one of start, tap)"},
             {"editor", "editor: missing ACTION (expected one of close, open)"},
         }) {
        const std::string printed = app.RunHarnessLine(c.line);
        if (c.error.empty()) {
            EXPECT_EQ(printed, "") << c.line;
        } else {
            EXPECT_EQ(printed.rfind("error: page:", 0), 0u) << c.line << ": " << printed;
            // The leading ": " ties the expected text to the start of the message, right after the
            // place it names.
            EXPECT_NE(printed.find(": " + c.error), std::string::npos) << c.line << ": " << printed;
        }
    }
    // A sound line returns an empty text at once; its effect is read only after these frames have
    // run.
    for (int i = 0; i < 240; ++i) ASSERT_TRUE(app.Frame());
    const nlohmann::json after = dump();
    // Level 3 also shows that the refused "debug goto three" changed nothing after the accepted
    // jump.
    EXPECT_EQ(after["game"]["level"], 3);
    EXPECT_EQ(after["currencies"]["Gold"]["stored"].get<double>(), gold + 90.0) << "only the sound earning landed";
    EXPECT_EQ(app.Finish(), 0);
}

}  // namespace
}  // namespace sk
