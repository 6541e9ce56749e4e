#include "platform/StoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using sk::platform::StoreFile;

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saving what the file already holds writes nothing (no rename, no sync); a change does.
TEST(StoreFile, WritesOnlyWhenTheContentsChange) {
    const auto dir = std::filesystem::temp_directory_path() / ("sk_storefile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "store.json";
    {
        std::ofstream(path, std::ios::binary) << "{\"a\":1}";
    }
    StoreFile file(path, "test");
    ASSERT_EQ(file.Load().value_or(""), "{\"a\":1}");
    // A write replaces the file with a new one; an old stamp on this one shows whether it did.
    const std::filesystem::file_time_type old{};
    std::filesystem::last_write_time(path, old);
    EXPECT_TRUE(file.Save("{\"a\":1}"));
    EXPECT_EQ(std::filesystem::last_write_time(path), old) << "unchanged contents were written again";

    EXPECT_TRUE(file.Save("{\"a\":2}"));
    EXPECT_EQ(Read(path), "{\"a\":2}");
    EXPECT_TRUE(file.Save("{\"a\":1}"));   // back to the first contents: written
    EXPECT_EQ(Read(path), "{\"a\":1}");
    std::filesystem::remove_all(dir);
}

} // namespace
