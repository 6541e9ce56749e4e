/*
 * Checks the save file, which stores values of several kinds under string keys and reads them back
 * through typed loads. A load returns a result holding either the value or an error, and the tests
 * expect an error and no conversion when the kind doesn't match. As with the preferences, changes
 * wait in memory until Flush or destruction, and a second object on the same path shows what
 * reached the disk. Broken files, unreadable files and killed writers are covered as well.
 */
#include "platform/FileSaveFile.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace sk::platform {
namespace {

using testing::FilesStartingWith;
using testing::LogCapture;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

// The path is built from dir, so dir must be declared first.
class FileSaveFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "save.json";
};

TEST_F(FileSaveFileTest, EveryKindReadsBackAsWrittenAfterReopen) {
    // Includes both ends of the 64-bit range, which would lose digits if the numbers went through
    // a double.
    const std::vector<std::int64_t> upgrades = {0, 3, -1, std::numeric_limits<std::int64_t>::max(),
                                                std::numeric_limits<std::int64_t>::min()};
    {
        FileSaveFile save(file);
        save.Save("UpgradesupgradeSaveDataItems", upgrades);
        save.Save("Empty", std::vector<std::int64_t>{});
        save.Save("Big", std::int64_t{9007199254740993}); // not representable as a double
        save.Save("Ratio", 0.1);
        save.Save("Name", std::string("Spool \xE2\x9C\x82"));
        save.Save("Flag", true);
        save.Save("Plain", 5);        // an int literal is an Int, not a Bool or a Float
        save.Save("Literal", "text"); // a literal is a Text, not a Bool
        // Negative zero loses its sign easily, and 1e-40f is a denormal, below the smallest normal
        // float of about 1.2e-38.
        save.Save("PlayerplayerPosition", glm::vec3(1.5f, -0.0f, 1e-40f));
    }
    FileSaveFile save(file);
    EXPECT_EQ(save.LoadIntList("UpgradesupgradeSaveDataItems").Value(), upgrades);
    EXPECT_TRUE(save.LoadIntList("Empty").Value().empty());
    EXPECT_EQ(save.LoadInt("Big").Value(), 9007199254740993);
    EXPECT_EQ(save.LoadFloat("Ratio").Value(), 0.1);
    EXPECT_EQ(save.LoadText("Name").Value(), "Spool \xE2\x9C\x82");
    EXPECT_EQ(save.LoadBool("Flag").Value(), true);
    EXPECT_EQ(save.LoadInt("Plain").Value(), 5);
    EXPECT_EQ(save.LoadText("Literal").Value(), "text");
    const glm::vec3 position = save.LoadVec3("PlayerplayerPosition").Value();
    const glm::vec3 expected(1.5f, -0.0f, 1e-40f);
    // Compares bytes, because == would treat 0.0f and -0.0f as equal.
    EXPECT_EQ(std::memcmp(&position, &expected, sizeof position), 0);
    EXPECT_TRUE(save.KeyExists("Flag"));
    EXPECT_EQ(TypeOf(*save.Load("Ratio")), SaveValueType::Float);
}

TEST_F(FileSaveFileTest, NonFiniteFloatsSurvive) {
    {
        FileSaveFile save(file);
        // JSON has no number for infinity or NaN, so these need a form of their own in the file,
        // also as part of a vector.
        save.Save("inf", std::numeric_limits<double>::infinity());
        save.Save("nan", std::numeric_limits<double>::quiet_NaN());
        save.Save("v", glm::vec3(-std::numeric_limits<float>::infinity(), 0.0f, 2.0f));
    }
    FileSaveFile save(file);
    EXPECT_EQ(save.LoadFloat("inf").Value(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(save.LoadFloat("nan").Value()));
    EXPECT_EQ(save.LoadVec3("v").Value().x, -std::numeric_limits<float>::infinity());
}

TEST_F(FileSaveFileTest, TypedReadOfAnotherKindIsAnErrorNotAConversion) {
    FileSaveFile save(file);
    save.Save("count", std::int64_t{1});
    // A whole number on purpose: 1.0 would convert to an int without loss, yet LoadInt must refuse
    // it.
    save.Save("ratio", 1.0);
    save.Save("flag", false);
    save.Save("list", std::vector<std::int64_t>{1});

    // The loads run while the array is being built, so the loop only compares results. Each case
    // loads twice, once for the error and once for the Ok flag.
    struct Case {
        const char* what;
        SaveError error;
        bool ok;
    };
    const Case cases[] = {
        {"int as float", save.LoadFloat("count").Error(), save.LoadFloat("count").Ok()},
        {"int as bool", save.LoadBool("count").Error(), save.LoadBool("count").Ok()},
        {"float as int", save.LoadInt("ratio").Error(), save.LoadInt("ratio").Ok()},
        {"bool as int", save.LoadInt("flag").Error(), save.LoadInt("flag").Ok()},
        {"list as int", save.LoadInt("list").Error(), save.LoadInt("list").Ok()},
        {"int as list", save.LoadIntList("count").Error(), save.LoadIntList("count").Ok()},
        {"int as vec3", save.LoadVec3("count").Error(), save.LoadVec3("count").Ok()},
        {"int as text", save.LoadText("count").Error(), save.LoadText("count").Ok()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.ok) << c.what;
        EXPECT_EQ(c.error, SaveError::TypeMismatch) << c.what;
    }
    const SaveResult<double> mismatch = save.LoadFloat("count");
    // The text names the key, the stored kind and the requested kind, in that order.
    EXPECT_EQ(mismatch.ErrorText(), "\"count\" holds int, not float");
    // On an error, ValueOr gives the fallback and not a converted 1.
    EXPECT_EQ(mismatch.ValueOr(2.5), 2.5);

    // An absent key has an error of its own, so callers can tell "never saved" from "saved as
    // something else".
    const SaveResult<std::int64_t> missing = save.LoadInt("nothing");
    EXPECT_EQ(missing.Error(), SaveError::MissingKey);
    EXPECT_NE(missing.ErrorText().find("nothing"), std::string::npos);
    EXPECT_EQ(save.LoadAs<std::int64_t>("count").Value(), 1);
}

TEST_F(FileSaveFileTest, DeletesPersistAndWritesWaitForFlush) {
    {
        FileSaveFile save(file);
        save.Save("a", std::int64_t{1});
        save.Save("b", std::int64_t{2});
        EXPECT_FALSE(std::filesystem::exists(file));
        save.Flush();
        EXPECT_TRUE(std::filesystem::exists(file));
        // The file still contains "a" at this point; only the write in the destructor removes it.
        save.DeleteKey("a");
    }
    {
        FileSaveFile save(file);
        EXPECT_FALSE(save.KeyExists("a"));
        EXPECT_TRUE(save.KeyExists("b"));
        // Also left to the destructor, as no Flush follows.
        save.DeleteAll();
    }
    EXPECT_FALSE(FileSaveFile(file).KeyExists("b"));
}

TEST_F(FileSaveFileTest, CorruptFilesAreMovedAsideAndStartEmpty) {
    // One bad entry is enough to reject the file. 1.5 isn't cut down to an int, a vec3 with two
    // numbers isn't filled up, and 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit
    // integer but exceeds the signed maximum of 9223372036854775807.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", R"({"format": 1, "entries": {"a": {"type": "int", "val)"},
        {"empty", ""},
        {"no entries", R"({"format": 1})"},
        {"unknown kind", R"({"format": 1, "entries": {"a": {"type": "quaternion", "value": [1, 2, 3, 4]}}})"},
        {"value of the wrong kind", R"({"format": 1, "entries": {"a": {"type": "int", "value": 1.5}}})"},
        {"short vec3", R"({"format": 1, "entries": {"a": {"type": "vec3", "value": [1, 2]}}})"},
        {"list with a text", R"({"format": 1, "entries": {"a": {"type": "intList", "value": [1, "2"]}}})"},
        {"int beyond 64 bits", R"({"format": 1, "entries": {"a": {"type": "int", "value": 18446744073709551615}}})"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // Clears the file and its moved copies, so each case can expect the name corrupt-1.
        for (const auto& old : FilesStartingWith(dir.Path(), "save.json")) {
            std::filesystem::remove(old);
        }
        WriteText(file, contents);
        LogCapture log;
        FileSaveFile save(file);
        EXPECT_FALSE(save.KeyExists("a"));
        EXPECT_EQ(log.Problems().size(), 1u);
        // The object is still open here, so the broken file was moved when it was opened and not
        // when it closed.
        EXPECT_EQ(ReadText(dir / "save.json.corrupt-1"), contents);
    }
}

TEST_F(FileSaveFileTest, FileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
    testing::ExpectUnreadableFilesLeftAlone(file, [this] {
        FileSaveFile save(file);
        // The explicit Flush and the destructor at the end of the lambda are two occasions on
        // which the file could be overwritten; neither may do so.
        save.Save("gold", SaveValue(std::int64_t{5}));
        save.Flush();
    });
}

TEST_F(FileSaveFileTest, KilledWriterLeavesOldOrNewStateNeverATornFile) {
    // 5000 copies of n make the file large and tie the list to the number, so a list from another
    // write is recognised.
    const auto list = [](std::int64_t n) { return std::vector<std::int64_t>(5000, n); };
    std::int64_t lastSeen = 0;
    testing::RunKillRounds(
        100, 7u,
        [&] {
            FileSaveFile save(file);
            // Picks up the last stored number, or 0 when there is none, so n keeps rising over the
            // rounds. The loop ends only when the writer is killed.
            for (std::int64_t n = save.LoadInt("n").ValueOr(0);;) {
                ++n;
                save.Save("n", n);
                save.Save("list", list(n));
                save.Save("position", glm::vec3(static_cast<float>(n), 0.25f, -1.0f));
                save.Flush();
            }
        },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            LogCapture log;
            FileSaveFile save(file);
            EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
            // A missing key is normal if the writer was killed before its first write finished, so
            // it counts as 0 and the content checks are skipped.
            const std::int64_t n = save.LoadInt("n").ValueOr(0);
            EXPECT_GE(n, lastSeen);
            if (n > 0) {
                // The list and the position were saved in the same flush as n, so both must match
                // it; a value from an earlier or later flush would differ.
                EXPECT_EQ(save.LoadIntList("list").Value(), list(n));
                EXPECT_EQ(save.LoadVec3("position").Value(), glm::vec3(static_cast<float>(n), 0.25f, -1.0f));
            }
            lastSeen = n;
        });
    // Makes sure that at least one write was completed, as the rounds would otherwise have
    // compared nothing.
    EXPECT_GT(lastSeen, 0);
    // No round may have left a file that the next opening had to move aside.
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "save.json.corrupt").empty());
}

} // namespace
} // namespace sk::platform
