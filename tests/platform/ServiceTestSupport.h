#pragma once

// Small fixtures shared by the device-service tests: a temporary user directory,
// a log capture, and a recorder script that stands in for helper programs.

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sk::platform::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            _path = base / ("spoolknit-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
            if (std::filesystem::create_directory(_path)) {
                break;
            }
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Collects log lines (at every level) while alive.
class LogCapture {
public:
    LogCapture() : _previousLevel(Log::MinLevel()) {
        Log::SetMinLevel(LogLevel::Debug);
        _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            _lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() {
        Log::SetSink(std::move(_previous));
        Log::SetMinLevel(_previousLevel);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };

    const std::vector<Line>& Lines() const { return _lines; }
    // Lines at Warning or Error.
    std::vector<std::string> Problems() const {
        std::vector<std::string> problems;
        for (const Line& line : _lines) {
            if (line.level >= LogLevel::Warning) {
                problems.push_back(line.text);
            }
        }
        return problems;
    }
    void Clear() { _lines.clear(); }

private:
    Log::Sink _previous;
    LogLevel _previousLevel;
    std::vector<Line> _lines;
};

// Writes text to a file, replacing it.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The whole file as text (empty when missing).
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ways a store's file can exist yet not be readable, each made at a path: a symlink
// loop, a folder, a FIFO (which would block a plain open) and, when not run as root
// (root reads anything), a file without read permission.
struct UnreadableFile {
    const char* name;
    void (*make)(const std::filesystem::path& path);
};
inline std::vector<UnreadableFile> UnreadableFiles() {
    std::vector<UnreadableFile> cases = {
        {"symlink loop", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); }},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    if (::geteuid() != 0) {
        cases.push_back({"no permission", [](const std::filesystem::path& p) {
                             WriteText(p, R"({"format": 1})");
                             ::chmod(p.c_str(), 0);
                         }});
    }
    return cases;
}

// What is at path (type, inode, size, modification time), to show it was left alone.
inline std::string Snapshot(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return "missing";
    }
    return std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " + std::to_string(info.st_size) +
           " " + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// For each way of UnreadableFiles: makes it at file, calls use() (which opens, reads, writes
// and closes the store kept there) and expects one log line that says so and the file left
// exactly as it was, with nothing moved aside.
template <class Use>
void ExpectUnreadableFilesLeftAlone(const std::filesystem::path& file, Use use);

// Files in folder whose names start with prefix.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A script that stands in for a helper program: it writes its arguments,
// NUL-terminated, to a file (through a temporary name, so a reader never sees
// half of them).
class RecorderScript {
public:
    explicit RecorderScript(const TempDir& dir, const std::string& name = "recorder")
        : _script(dir / name), _output(dir / (name + ".args")) {
        WriteText(_script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + _output.string() + ".part'\nmv '" +
                               _output.string() + ".part' '" + _output.string() + "'\n");
        ::chmod(_script.c_str(), 0755);
    }

    const std::filesystem::path& Program() const { return _script; }
    bool WasRun() const { return std::filesystem::exists(_output); }

    // Waits (up to a few seconds; the program runs detached) for the arguments of
    // the run; empty when it did not run.
    std::vector<std::string> WaitForArguments() const {
        for (int i = 0; i < 500 && !WasRun(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> arguments;
        if (!WasRun()) {
            return arguments;
        }
        const std::string text = ReadText(_output);
        std::size_t start = 0;
        for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
            arguments.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }
    // Forgets the last run.
    void Reset() const { std::filesystem::remove(_output); }

private:
    std::filesystem::path _script;
    std::filesystem::path _output;
};

template <class Use>
void ExpectUnreadableFilesLeftAlone(const std::filesystem::path& file, Use use) {
    for (const UnreadableFile& unreadable : UnreadableFiles()) {
        SCOPED_TRACE(unreadable.name);
        std::filesystem::remove_all(file);
        unreadable.make(file);
        const std::string before = Snapshot(file);
        LogCapture log;
        use();
        ASSERT_EQ(log.Problems().size(), 1u) << "said once";
        EXPECT_NE(log.Problems()[0].find("left as it is"), std::string::npos) << log.Problems()[0];
        EXPECT_EQ(Snapshot(file), before);
        EXPECT_TRUE(FilesStartingWith(file.parent_path(), file.filename().string() + ".").empty());
    }
}

} // namespace sk::platform::testing

#include <csignal>
#include <sys/wait.h>

namespace sk::platform::testing {

// Runs writer() in a forked child, kills it with SIGKILL after a random delay of a
// few hundred microseconds to a few milliseconds (every tenth round waits longer,
// so the writer always makes progress), and calls check() after each round.
template <class Writer, class Check>
void RunKillRounds(int rounds, unsigned seed, Writer writer, Check check) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(100, 3000);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            writer();
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        ::usleep(static_cast<useconds_t>(round % 10 == 9 ? 30000 : delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        check(round);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

} // namespace sk::platform::testing

namespace sk::platform::testing {

// The repository's data folder (ctest runs the tests from the source folder).
inline std::filesystem::path DataDir() {
#ifdef SK_SOURCE_DIR
    return std::filesystem::path(SK_SOURCE_DIR) / "data";
#else
    return std::filesystem::current_path() / "data";
#endif
}

} // namespace sk::platform::testing
