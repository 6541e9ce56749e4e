/*
 * Loads the retention settings from six JSON tables and seven UI layouts into one RetentionData.
 * Each table has a reader that copies fields into its part of the data and records problems on the
 * JSON node; Load looks at the root after each reader and returns the error it finds. Rules across
 * fields are checked after the plain reads, and only if nothing has failed so far. A caller gets
 * either the complete data or an error, not a partly filled result.
 */
#include "retention/RetentionData.h"

#include "util/JsonRead.h"
#include "util/LayoutFile.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace sk {

namespace {

// Reads a colour written as text. On failure it returns false and records the reason on the node,
// so callers can ignore the result and leave it to Load to notice.
bool ReadColor(const JsonRead& node, glm::vec4& out) {
    std::string text;
    if (!node.Read(text)) return false;
    if (!engine::UiLayout::ParseColor(text, out)) {
        node.Fail("expected a colour #RRGGBB or #RRGGBBAA");
        return false;
    }
    return true;
}

// Maps a name in the file to an enum value through fromName, which yields an empty optional for an
// unknown name. In that case out keeps its former value and the message quotes the name; what says
// which kind of name was expected.
template <class T, class FromName>
bool ReadEnum(const JsonRead& node, T& out, FromName&& fromName, const char* what) {
    std::string name;
    if (!node.Read(name)) return false;
    const std::optional<T> value = fromName(name);
    if (!value) {
        node.Fail("unknown " + std::string(what) + " \"" + name + "\"");
        return false;
    }
    out = *value;
    return true;
}

// Shared by the main reward and the reward of each mission, so both have the same shape in the
// file.
void ReadMissionReward(const JsonRead& node, DailyMission::MissionReward& out) {
    node.ReadField("amount", out.amount);
    ReadEnum(node.Field("type"), out.type, MissionRewardTypeFromName, "reward type");
    node.ReadField("sprite", out.sprite);
}

void ReadMissions(const JsonRead& root, RetentionData& data) {
    DailyMissionsData& m = data.missions;
    root.ReadField("hoursBetweenDailyMissionsResets", m.hoursBetweenDailyMissionsResets);
    ReadMissionReward(root.Field("mainReward"), m.mainReward);
    root.Field("missions").ForEach([&m](const JsonRead& entry) {
        DailyMission mission;
        ReadEnum(entry.Field("missionType"), mission.missionType, MissionTypeFromName, "mission type");
        entry.ReadField("title", mission.title);
        entry.ReadField("preDescription", mission.preDescription);
        entry.Field("amount").ReadInRange(mission.amount, 0, 1000000000, "a target");
        entry.ReadField("postDescription", mission.postDescription);
        ReadMissionReward(entry.Field("reward"), mission.reward);
        // Added even if one of its fields failed to read; that does no harm, since Load then
        // returns the error and drops the data.
        m.missions.push_back(std::move(mission));
    });
    const JsonRead colors = root.Field("colors");
    ReadColor(colors.Field("active"), data.missionColors.active);
    ReadColor(colors.Field("deactive"), data.missionColors.deactive);
    ReadColor(colors.Field("mainActive"), data.missionColors.mainActive);
    ReadColor(colors.Field("mainDeactive"), data.missionColors.mainDeactive);
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // Failed test keeps this message from following an earlier read error.
    if (!root.Failed() && !(m.hoursBetweenDailyMissionsResets > 0.0f))
        root.Field("hoursBetweenDailyMissionsResets").Fail("must be positive");
    if (!root.Failed() && m.missions.empty()) root.Field("missions").Fail("needs at least one mission");
}

void ReadLogin(const JsonRead& root, RetentionData& data) {
    LoginRewardsData& l = data.loginRewards;
    root.ReadField("hoursBetweenLoginRewards", l.hoursBetweenLoginRewards);
    root.Field("loginRewards").ForEach([&l](const JsonRead& entry) {
        LoginReward reward;
        ReadEnum(entry.Field("rewardType"), reward.rewardType, LoginRewardTypeFromName, "reward type");
        entry.ReadField("rewardSprite", reward.rewardSprite);
        entry.Field("rewardAmount").ReadInRange(reward.rewardAmount, 0, 1000000000, "an amount");
        l.loginRewards.push_back(std::move(reward));
    });
    const JsonRead calendar = root.Field("calendar");
    calendar.ReadField("cellSize", l.calendar.cellSize);
    calendar.ReadField("cellSpacing", l.calendar.cellSpacing);
    // At least one column is required, so code laying out the calendar does not meet a zero count.
    calendar.Field("columns").ReadInRange(l.calendar.columns, 1, 31, "a column count");
    calendar.ReadField("claimedTint", l.calendar.claimedTint);
    // Both bounds are allowed: 0 and 1 pass, 1.2 is refused, and so is NaN, because the comparison
    // is negated.
    if (!root.Failed() && !(l.calendar.claimedTint >= 0.0f && l.calendar.claimedTint <= 1.0f))
        calendar.Field("claimedTint").Fail("must be 0 to 1");
    if (!root.Failed() && !(l.hoursBetweenLoginRewards > 0.0f))
        root.Field("hoursBetweenLoginRewards").Fail("must be positive");
    // With an empty list the login controller would find day 0 already past the end and show every
    // reward as claimed.
    if (!root.Failed() && l.loginRewards.empty()) root.Field("loginRewards").Fail("needs at least one day");
}

void ReadWheel(const JsonRead& root, RetentionData& data) {
    WheelData& w = data.wheel;
    // Read into a list first so that its length can be checked: [24, 0, 0] becomes 24 hours, while
    // [24, 0] is refused.
    std::vector<float> wait;
    if (root.ReadField("freeSpinTime", wait)) {
        if (wait.size() != 3) root.Field("freeSpinTime").Fail("expected hours, minutes and seconds");
        else w.freeSpinTime = TimeUntilReady{wait[0], wait[1], wait[2]};
    }
    root.ReadField("rotateDuration", w.rotateDuration);
    root.ReadField("rotateRange", w.rotateRange);
    root.Field("spinPrice").ReadInRange(w.spinPrice, 0, 1000000, "a gem price");
    root.ReadField("notEnoughGemsSeconds", w.notEnoughGemsSeconds);
    root.ReadField("slotRadius", w.slotRadius);
    root.ReadField("gemIcon", w.gemIcon);
    root.ReadField("goldIcon", w.goldIcon);
    root.Field("slots").ForEach([&w](const JsonRead& entry) {
        std::int32_t angle = 0;
        entry.Field("angle").ReadInRange(angle, 0, 359, "an angle");
        WheelData::Gift gift;
        ReadEnum(entry.Field("giftType"), gift.type, GiftTypeFromName, "gift type");
        entry.Field("amount").ReadInRange(gift.amount, 0, 1000000000, "an amount");
        // Angle and gift are appended together, so the same index in both lists means the same
        // slot; keep the two in step.
        w.angles.push_back(angle);
        w.gifts.push_back(gift);
    });
    // The checks below compare values with each other, which makes sense only when all of them
    // were read.
    if (root.Failed()) return;
    if (w.angles.empty()) root.Field("slots").Fail("needs at least one slot");
    // Each angle must be greater than the one before, which also rules out duplicates: 0, 45, 90
    // passes, 0, 45, 45 fails. The loop ends at the first failure.
    for (std::size_t i = 1; i < w.angles.size() && !root.Failed(); ++i)
        if (w.angles[i] <= w.angles[i - 1]) root.Field("slots").Fail("slot angles must ascend");
    // The duration must be above zero, while the range may have equal ends; both faults are
    // reported on rotateRange with one message.
    if (!root.Failed() && (w.rotateDuration <= 0.0f || w.rotateRange.x > w.rotateRange.y))
        root.Field("rotateRange").Fail("needs a positive duration and a range from low to high");
}

void ReadReminder(const JsonRead& root, RetentionData& data) {
    root.ReadField("notificationTitle", data.reminder.title);
    root.ReadField("notificationText", data.reminder.text);
    // The upper limit is 8760 hours, a year of 365 days; the lower one keeps the reminder at least
    // an hour away.
    root.Field("hours").ReadInRange(data.reminder.hours, 1, 24 * 365, "an hour count");
}

void ReadRateUs(const JsonRead& root, RetentionData& data) {
    root.ReadField("isActive", data.rateUs.isActive);
    root.Field("reviewLevel").ReadInRange(data.rateUs.reviewLevel, 1, 100000, "a level");
    root.ReadField("backLockSeconds", data.rateUs.backLockSeconds);
    root.ReadField("lightStarSprite", data.rateUs.lightStarSprite);
    root.ReadField("unlightStarSprite", data.rateUs.unlightStarSprite);
}

// Both values start at 1, so an offer can neither be free nor give nothing.
void ReadExtraCharge(const JsonRead& root, RetentionData& data) {
    root.Field("goldPrice").ReadInRange(data.extraCharge.goldPrice, 1, 1000000000, "a gold price");
    root.Field("charges").ReadInRange(data.extraCharge.charges, 1, 100, "a charge count");
}

} // namespace

DataResult<RetentionData> RetentionData::Load(const std::filesystem::path& dataFolder) {
    RetentionData data;
    // Pairs each file with its reader; a new table needs a reader of this signature and one entry
    // here.
    const std::pair<const char*, void (*)(const JsonRead&, RetentionData&)> tables[] = {
        {"daily_missions.json", ReadMissions}, {"login_rewards.json", ReadLogin}, {"wheel.json", ReadWheel},
        {"notifications.json", ReadReminder},  {"rate_us.json", ReadRateUs},     {"extra_charge.json", ReadExtraCharge},
    };
    for (const auto& [name, read] : tables) {
        const std::filesystem::path path = dataFolder / "retention" / name;
        auto document = JsonRead::ParseFile(path);
        // Covers a file that could not be turned into a document at all; errors in its content are
        // picked up after the reader has run.
        if (!document.Ok()) return document.Error();
        const JsonRead root(document.Value(), path.generic_string());
        read(root, data);
        // Checked per table, so loading stops at the first bad file and later ones are not read.
        if (auto error = root.Error()) return *error;
    }
    // The pointers lead into the local data object, so the layouts are filled in place before it
    // is returned.
    const std::pair<const char*, engine::UiLayout*> layouts[] = {
        {"retention_buttons", &data.layouts.menuButtons},   {"daily_missions", &data.layouts.dailyMissions},
        {"login_rewards", &data.layouts.loginRewards},      {"login_reward_cell", &data.layouts.loginRewardCell},
        {"wheel", &data.layouts.wheel},                     {"rate_us", &data.layouts.rateUs},
        {"extra_charge", &data.layouts.extraCharge},
    };
    for (const auto& [name, layout] : layouts)
        if (auto error = LoadLayoutFile(dataFolder, name, *layout)) return *error;
    return data;
}

} // namespace sk
