#pragma once

// Shared by the fuzz targets: quiet logging, the source tree's data folder and a private
// scratch folder for readers that take a file.

#include "platform/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace sk::fuzz {

// The shipped data folder.
inline std::filesystem::path DataDir() { return std::filesystem::path(SK_SOURCE_DIR) / "data"; }

// A folder of this process's own under the temporary folder, made on first use and
// emptied at exit; log lines are dropped (readers report every bad input).
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("spoolknit-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        static const std::filesystem::path removed = path;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return path;
    }();
    return folder;
}

// Replaces path's contents with the input.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Empties the scratch folder (the stores leave files beside theirs) and writes the input to
// a file of that name in it; returns the file.
inline std::filesystem::path FreshFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch())) std::filesystem::remove_all(entry);
    const std::filesystem::path file = Scratch() / name;
    WriteInput(file, data, size);
    return file;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run as a finding when a property the reader promises does not hold.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace sk::fuzz
