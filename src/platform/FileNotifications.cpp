/*
 * Keeps the notification schedule in memory, loads it from its file when constructed and starts
 * the notifier program for entries that fall due. Changes go to _schedule and set _dirty; Flush
 * later writes the whole document, so several changes cost one write. Poll gets the time from its
 * caller and does not write the file itself. Read accepts a document whole or not at all.
 */
#include "platform/FileNotifications.h"
#include "engine/core/JsonParse.h"

#include "platform/JsonNumbers.h"
#include "platform/Log.h"
#include "platform/ProcessLauncher.h"

#include <utility>

namespace sk::platform {
namespace {

// File layout: {"format": 1, "channels": [...], "scheduled": [...]}, dates in the
// stored date form.
constexpr int kFormat = 1;

// 1 is refused along with anything outside 0 to 4, which keeps the cast to NotificationImportance
// in Read to the four remaining values.
bool IsImportance(int value) { return value == 0 || (value >= 2 && value <= 4); }

} // namespace

FileNotifications::FileNotifications(std::filesystem::path file, std::string notifierProgram)
    : _file(std::move(file), "notifications"), _program(std::move(notifierProgram)) {
    Read();
}

FileNotifications::~FileNotifications() { Flush(); }

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
    _schedule.RegisterChannel(channel);
    _dirty = true;
}

void FileNotifications::Schedule(const Notification& notification) {
    _schedule.Schedule(notification);
    _dirty = true;
}

void FileNotifications::Cancel(int id) {
    // The flag is set only when the schedule reports a change, so cancelling an unknown id causes
    // no write.
    if (_schedule.Cancel(id)) {
        _dirty = true;
    }
}

void FileNotifications::CancelAll() {
    if (_schedule.CancelAll()) {
        _dirty = true;
    }
}

// A failed Write leaves _dirty set, so the next Flush tries again; the call from the destructor is
// the last chance.
void FileNotifications::Flush() {
    // A schedule back where it was on disk is not written again (StoreFile compares).
    if (_dirty && Write()) {
        _dirty = false;
    }
}

void FileNotifications::Poll(const LocalDateTime& now) {
    std::vector<Notification> due = _schedule.TakeDue(now);
    if (due.empty()) {
        return;
    }
    // Taking due entries changes the schedule, so it has to be written again. Until the next Flush
    // the file still lists them, and a game that ends without one could show them again after the
    // next start.
    _dirty = true;
    for (const Notification& notification : due) {
        // The log line comes first and the result of Launch is not checked, so an entry whose
        // notifier does not start is not queued again.
        Log::Info("notification " + std::to_string(notification.id) + ": " + notification.title);
        // "--" ends the options, so a title that starts with '-' stays a title.
        ProcessLauncher::Launch(_program, {"--app-name=Spool Knit", "--", notification.title, notification.text});
    }
}

void FileNotifications::Read() {
    const std::optional<std::string> contents = _file.Load();
    if (!contents) {
        return;
    }
    const nlohmann::json document = engine::ParseJson(*contents);
    const bool known = !document.is_discarded() && document.is_object() && document.contains("format") &&
                       document.at("format") == kFormat;
    if (!known) {
        _file.ReportCorrupt("not a notification schedule");
        return;
    }
    // Filled apart from _schedule, so one bad item leaves the member as it was.
    NotificationSchedule schedule;
    // Copies a string field into out; a missing key or a value of another type gives false and
    // leaves out unchanged.
    const auto text = [](const nlohmann::json& object, const char* key, std::string& out) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string()) {
            return false;
        }
        out = found->get<std::string>();
        return true;
    };
    const auto channels = document.find("channels");
    const auto scheduled = document.find("scheduled");
    bool ok = channels != document.end() && channels->is_array() && scheduled != document.end() &&
              scheduled->is_array();
    if (ok) {
        for (const auto& item : *channels) {
            NotificationChannel channel;
            const auto importance = item.is_object() ? item.find("importance") : item.end();
            // The chain stops at the first failed test, so importance is dereferenced only once it
            // is known to exist.
            ok = item.is_object() && text(item, "id", channel.id) && text(item, "name", channel.name) &&
                 text(item, "description", channel.description) && importance != item.end() &&
                 importance->is_number_integer() && IsImportance(importance->get<int>());
            if (!ok) {
                break;
            }
            channel.importance = static_cast<NotificationImportance>(importance->get<int>());
            schedule.RegisterChannel(channel);
        }
    }
    if (ok) {
        for (const auto& item : *scheduled) {
            Notification notification;
            std::string fireTime;
            const auto id = item.is_object() ? item.find("id") : item.end();
            ok = item.is_object() && id != item.end() && id->is_number_integer() &&
                 text(item, "channelId", notification.channelId) && text(item, "title", notification.title) &&
                 text(item, "text", notification.text) && text(item, "smallIcon", notification.smallIcon) &&
                 text(item, "largeIcon", notification.largeIcon) && text(item, "fireTime", fireTime);
            // time stays empty both when a field is bad and when the date does not parse, so the
            // single test below covers both.
            const std::optional<LocalDateTime> time = ok ? ParseLocalDateTime(fireTime) : std::nullopt;
            if (!time) {
                ok = false;
                break;
            }
            notification.id = id->get<int>();
            notification.fireTime = *time;
            schedule.Schedule(notification);
        }
    }
    if (!ok) {
        _file.ReportCorrupt("not a notification schedule");
        return;
    }
    _schedule = std::move(schedule);
}

// Writes channels and pending entries under the keys Read requires. A field added only here is
// dropped on the next load, and one made mandatory only in Read makes existing files fail.
bool FileNotifications::Write() {
    nlohmann::json channels = nlohmann::json::array();
    for (const NotificationChannel& channel : _schedule.Channels()) {
        channels.push_back({{"id", channel.id},
                            {"name", channel.name},
                            {"description", channel.description},
                            {"importance", static_cast<int>(channel.importance)}});
    }
    nlohmann::json scheduled = nlohmann::json::array();
    for (const Notification& n : _schedule.Pending()) {
        scheduled.push_back({{"id", n.id},
                             {"channelId", n.channelId},
                             {"title", n.title},
                             {"text", n.text},
                             {"smallIcon", n.smallIcon},
                             {"largeIcon", n.largeIcon},
                             {"fireTime", FormatLocalDateTime(n.fireTime)}});
    }
    const nlohmann::json document = {{"format", kFormat}, {"channels", channels}, {"scheduled", scheduled}};
    return _file.Save(json_numbers::Dump(document));
}

} // namespace sk::platform
