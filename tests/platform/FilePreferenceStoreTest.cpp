/*
 * Checks the preference store, which keeps typed values in memory and writes them as JSON on Flush
 * or destruction. Most tests write through one store, close it and read through a second one on
 * the same path, so the values have to pass through the file. The remaining tests cover files that
 * can't be used: broken content is moved aside, an unreadable file stays untouched, and a failed
 * write is tried again. The last test kills a writer repeatedly and expects to find a complete
 * state each time.
 */
#include "platform/FilePreferenceStore.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace sk::platform {
namespace {

// Names the entries by index, so Key(3) is "f3", a name that the float test also uses directly.
std::string Key(std::size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

using testing::FilesStartingWith;
using testing::LogCapture;
using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

// The path is built from dir, so dir must be declared first. The file itself doesn't exist at the
// start of a test.
class FilePreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "preferences.json";
};

TEST_F(FilePreferenceStoreTest, ValuesKeepTheirTypeAcrossReopen) {
    {
        FilePreferenceStore store(file);
        store.SetInt("Level", 8);
        store.SetFloat("TotalTime", 37.5f);
        store.SetString("PlayerName", "Ada \"the\" Knitter \xC3\xBC");
        store.SetInt("Overwritten", 1);
        // The second Set changes the type as well as the value. No int may remain under this key,
        // which the GetInt call further down confirms.
        store.SetString("Overwritten", "now a text");
    }
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("Level"), 8);
    EXPECT_EQ(store.GetFloat("TotalTime"), 37.5f);
    EXPECT_EQ(store.GetString("PlayerName"), "Ada \"the\" Knitter \xC3\xBC");
    EXPECT_EQ(store.GetString("Overwritten"), "now a text");
    // A value read as another type gives the default; the stored value is untouched.
    EXPECT_EQ(store.GetInt("TotalTime", -1), -1);
    EXPECT_EQ(store.GetFloat("Level", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("Level", "none"), "none");
    EXPECT_EQ(store.GetInt("Overwritten", -1), -1);
    EXPECT_TRUE(store.HasKey("TotalTime"));
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing", 42), 42);
}

TEST_F(FilePreferenceStoreTest, FloatsRoundTripExactly) {
    // Chosen because they are easily lost in text form: fractions without an exact binary value,
    // negative zero, the ends of the range, a denormal, and infinities, which JSON numbers can't
    // express. 16777217.0f is rounded to 16777216 when the code is compiled, as a float has 24
    // significant bits.
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        FilePreferenceStore store(file);
        for (std::size_t i = 0; i < std::size(values); ++i) {
            store.SetFloat(Key(i), values[i]);
        }
        // Kept out of the array because only "is a NaN" is required here, not the same bit
        // pattern.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    FilePreferenceStore store(file);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const float read = store.GetFloat(Key(i));
        // Compares the bytes, because == would accept 0.0f in place of -0.0f.
        EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0) << "value " << values[i];
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    // Key f3 holds the whole number 16777216, which could pass for an int if the file didn't keep
    // the types apart.
    EXPECT_EQ(store.GetInt("f3", -5), -5) << "an integral float stays a float";
}

TEST_F(FilePreferenceStoreTest, DeletesPersist) {
    {
        FilePreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        // Puts all three keys on disk first, so the delete that follows has to remove "a" from an
        // existing file and not just from memory.
        store.Flush();
        store.DeleteKey("a");
    }
    {
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // No Flush follows, so it is the destructor that has to store the empty state.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
    }
    FilePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(FilePreferenceStoreTest, WritesReachDiskOnFlushOrDestruction) {
    // Held by pointer so that the test can choose the moment of destruction.
    auto store = std::make_unique<FilePreferenceStore>(file);
    store->SetInt("Level", 3);
    EXPECT_EQ(store->GetInt("Level"), 3) << "visible at once";
    EXPECT_FALSE(std::filesystem::exists(file)) << "coalesced until the end of the frame";
    store->Flush();
    // A second store reads the file while the first is still open, which shows that Flush alone
    // was enough.
    EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 3);

    store->SetInt("Level", 4);
    store.reset();
    EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 4) << "the destructor flushes";
    // A finished write leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.tmp"));
}

TEST_F(FilePreferenceStoreTest, CorruptFilesAreMovedAsideAndStartEmpty) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // Well-formed JSON can be rejected too. 4294967296 is 2^32 and doesn't fit a 32-bit int, 1e400
    // lies above the largest double of about 1.8e308, and the 100000 open brackets would exhaust
    // the stack of a parser that recursed without a limit.
    const Case cases[] = {
        {"garbage", "\x01\x02 not json at all"},
        {"truncated", R"({"format": 1, "int": {"Level": 5}, "text": {"PlayerName": "Ad)"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"unknown format", R"({"format": 99, "int": {"Level": 5}})"},
        {"text in the int section", R"({"format": 1, "int": {"Level": "5"}})"},
        {"int out of range", R"({"format": 1, "int": {"Level": 4294967296}})"},
        {"section not an object", R"({"format": 1, "float": [1.5]})"},
        {"float beyond a double", R"({"format": 1, "float": {"TotalTime": 1e400}})"},
        {"nested too deep", R"({"format": 1, "text": {"a": )" + std::string(100000, '[')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file and the moved copies of the previous case, so that corrupt-1 is free
        // again.
        for (const auto& old : FilesStartingWith(dir.Path(), "preferences.json")) {
            std::filesystem::remove(old);
        }
        WriteText(file, c.contents);
        LogCapture log;
        {
            FilePreferenceStore store(file);
            EXPECT_FALSE(store.HasKey("Level"));
            // The truncated and the unknown-format case both contain a Level of 5. Getting the
            // default shows that nothing is rescued from a rejected file.
            EXPECT_EQ(store.GetInt("Level", 1), 1);
            // Has to be an ASSERT, because the next line reads the first element.
            ASSERT_EQ(log.Problems().size(), 1u);
            EXPECT_NE(log.Problems()[0].find("preferences.json.corrupt-1"), std::string::npos) << log.Problems()[0];
            store.SetInt("Level", 2);
        }
        EXPECT_EQ(ReadText(dir / "preferences.json.corrupt-1"), c.contents) << "kept as it was";
        EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 2) << "a new file replaces the broken one";
        // Still the one problem from the first opening: the replacement file was read without
        // complaint.
        EXPECT_EQ(log.Problems().size(), 1u);
    }
}

TEST_F(FilePreferenceStoreTest, SecondCorruptFileGetsTheNextFreeName) {
    WriteText(file, "{");
    { FilePreferenceStore store(file); }
    // The first broken file has been moved away by now, so this creates a new one. Its copy must
    // not replace corrupt-1.
    WriteText(file, "}");
    LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_EQ(ReadText(dir / "preferences.json.corrupt-1"), "{");
    EXPECT_EQ(ReadText(dir / "preferences.json.corrupt-2"), "}");
}

TEST_F(FilePreferenceStoreTest, FileThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
    testing::ExpectUnreadableFilesLeftAlone(file, [this] {
        FilePreferenceStore store(file);
        EXPECT_EQ(store.GetInt("Level", 1), 1) << "plays on with defaults";
        // Set and flushed twice, so a later flush gets the chance to overwrite the file as well.
        // The values still count in memory, where Level ends up as 7.
        store.SetInt("Level", 6);
        store.Flush();
        store.SetInt("Level", 7);
        store.Flush();
        EXPECT_EQ(store.GetInt("Level"), 7);
    });
}

TEST_F(FilePreferenceStoreTest, FailedWriteKeepsValuesAndRetriesWithOneLogLine) {
    const std::filesystem::path folder = dir / "gone";
    std::filesystem::create_directory(folder);
    FilePreferenceStore store(folder / "preferences.json");
    // The folder exists while the store is opened and is removed afterwards, so opening works and
    // only the writes fail.
    std::filesystem::remove(folder);
    LogCapture log;
    store.SetInt("Level", 9);
    store.Flush();
    store.Flush();
    EXPECT_EQ(log.Problems().size(), 1u) << "one line per run of failures, not one per frame";
    EXPECT_EQ(store.GetInt("Level"), 9);
    std::filesystem::create_directory(folder);
    // Nothing was set since the failures. This writes 9 only if the failed flushes left the change
    // marked as pending.
    store.Flush();
    EXPECT_EQ(FilePreferenceStore(folder / "preferences.json").GetInt("Level"), 9);
}

TEST_F(FilePreferenceStoreTest, KilledWriterLeavesOldOrNewStateNeverATornFile) {
    // Repeats the number up to at least 40000 characters, "12:12:12:" for 12. The text depends on
    // n alone, so the checking side can rebuild it and notice a mix of two states.
    const auto blob = [](int n) {
        std::string text;
        while (text.size() < 40000) {
            text += std::to_string(n) + ":";
        }
        return text;
    };
    int lastSeen = 0;
    int roundsWithTemporary = 0;
    testing::RunKillRounds(
        100, 20240601u,
        [&] {
            FilePreferenceStore store(file);
            // Continues from the stored number, so n grows across the rounds. The loop has no
            // exit; the writer runs until it is killed.
            for (int n = store.GetInt("n");;) {
                ++n;
                store.SetInt("n", n);
                store.SetString("blob", blob(n));
                store.SetFloat("half", static_cast<float>(n) * 0.5f);
                store.Flush();
            }
        },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // A leftover temporary file means that the kill came during a write. The count is only
            // recorded, since it depends on timing.
            roundsWithTemporary += std::filesystem::exists(dir / "preferences.json.tmp") ? 1 : 0;
            LogCapture log;
            FilePreferenceStore store(file);
            // The message is evaluated only when the check fails, so front() isn't called on an
            // empty list.
            EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
            const int n = store.GetInt("n");
            EXPECT_GE(n, lastSeen) << "never an older state";
            // n is 0 as long as no write has finished, and then there is no blob to compare.
            if (n > 0) {
                EXPECT_EQ(store.GetString("blob"), blob(n));
                EXPECT_EQ(store.GetFloat("half"), static_cast<float>(n) * 0.5f);
            }
            lastSeen = n;
        });
    // Without this, a run in which no write ever finished would pass each round with n at 0.
    EXPECT_GT(lastSeen, 0) << "the writer never finished a write";
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "preferences.json.corrupt").empty());
    RecordProperty("roundsKilledMidWrite", roundsWithTemporary);
}

} // namespace
} // namespace sk::platform
