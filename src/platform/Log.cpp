/*
 * Filters log lines by level, then hands each one to the installed sink or, without one, formats
 * it as "[warning] text" on stderr. The minimum level is an atomic read before any locking, while
 * the sink is shared state guarded by one mutex.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace sk::platform {
namespace {

// Function-local statics are built on first use, so logging also works during the static
// initialization of other files.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::atomic<int> g_minLevel{static_cast<int>(LogLevel::Debug)};

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < g_minLevel.load(std::memory_order_relaxed)) {
        return;
    }
    std::lock_guard lock(SinkMutex());
    // The mutex stays held while the sink runs, so a sink must not call Write or SetSink itself.
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

void Log::SetMinLevel(LogLevel level) { g_minLevel.store(static_cast<int>(level), std::memory_order_relaxed); }

LogLevel Log::MinLevel() { return static_cast<LogLevel>(g_minLevel.load(std::memory_order_relaxed)); }

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace sk::platform
