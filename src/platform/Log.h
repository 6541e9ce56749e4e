#pragma once

#include <functional>
#include <string_view>

namespace sk::platform {

// Severity of a log line; lines below the minimum level are dropped.
enum class LogLevel { Debug, Info, Warning, Error };

// Tiny process-wide logger: one line per call, to stderr unless a sink is set.
// Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes one line at the given level (dropped when below the minimum level).
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Sends every later line to sink instead of stderr (an empty sink restores
    // stderr); returns the previous sink. Used by tests and tools.
    static Sink SetSink(Sink sink);
    // Sets the lowest level that is written (Debug by default).
    static void SetMinLevel(LogLevel level);
    // The lowest level that is written.
    static LogLevel MinLevel();
    // Short lowercase name of a level ("debug", "info", "warning", "error").
    static std::string_view LevelName(LogLevel level);
};

} // namespace sk::platform
