/*
 * Turns each game event into one JSON object on its own line and appends it to the log file. The
 * three public event methods only build an AnalyticsEvent; Append does the formatting, rotation
 * and writing. The file is opened and closed for each event, so no descriptor is held between
 * calls.
 */
#include "platform/FileAnalytics.h"

#include "platform/IClock.h"
#include "platform/JsonNumbers.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sk::platform {

FileAnalytics::FileAnalytics(std::filesystem::path file, const IClock& clock, std::uint64_t maxBytes)
    : _file(std::move(file)), _clock(clock), _maxBytes(maxBytes) {}

void FileAnalytics::GameStarted(int level) { Append(AnalyticsEvent::GameStarted(level)); }

void FileAnalytics::GameFinished(bool completed, int score, int level) {
    Append(AnalyticsEvent::GameFinished(completed, score, level));
}

void FileAnalytics::DesignEvent(const std::string& name, float value) {
    Append(AnalyticsEvent::Design(name, value));
}

void FileAnalytics::Append(const AnalyticsEvent& event) {
    nlohmann::json line = {{"event", event.name}, {"time", FormatLocalDateTime(_clock.Now())}};
    switch (event.type) {
    case AnalyticsEventType::GameStarted: line["level"] = event.level; break;
    case AnalyticsEventType::GameFinished:
        line["completed"] = event.completed;
        line["score"] = event.score;
        line["level"] = event.level;
        break;
    case AnalyticsEventType::Design: line["value"] = json_numbers::Encode(event.value); break;
    }
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8 where the default would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    struct stat info {};
    // With a limit of 1000, a 950-byte file takes a 50-byte line but is rotated before a 60-byte
    // one. Only a regular file is renamed, and a line longer than the limit is still written.
    if (::stat(_file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) + text.size() > _maxBytes) {
        std::filesystem::path older = _file;
        older += ".1";
        ::rename(_file.c_str(), older.c_str());
    }
    // One write per line with O_APPEND, so lines never interleave or tear in the middle.
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
    }
    // Only the first failure in a row is logged; a successful append arms the warning again.
    if (!ok && !_failing) {
        Log::Warning("analytics: cannot append to " + _file.string() + ": " + std::strerror(errno));
    }
    _failing = !ok;
}

} // namespace sk::platform
