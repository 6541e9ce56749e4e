/*
 * Reads the leaderboard and league tables from JSON into one config and checks them. Load reads
 * both files, hands their texts to Parse and then adds the screen layouts. Parse fills a config
 * that starts with its default values, first from the board table and then from the leagues. The
 * readers record failures on the JSON nodes and mostly carry on, so a partly filled config exists
 * until Parse checks the root and returns the error instead.
 */
#include "leaderboard/LeaderboardConfig.h"

#include "util/JsonRead.h"
#include "util/LayoutFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sk {

namespace {

// These names serve both as paths under the leaderboard folder and as the file named in parse
// errors, which Load later extends to a full path.
constexpr const char* BoardFile = "leaderboard.json";
constexpr const char* LeaguesFile = "leagues.json";
// The board needs three rival rows; more than this is not a board that fits a screen.
constexpr std::int32_t MinRows = 3;
constexpr std::int32_t MaxRows = 20;

// Reads a pair such as [20, 60]. Equal ends like [20, 20] are accepted, while [60, 20] fails. out
// is written only after the checks, so a rejected pair leaves its earlier value.
void ReadRange(const JsonRead& node, glm::ivec2& out) {
    std::vector<std::int32_t> values;
    if (!node.Read(values)) return;
    if (values.size() != 2 || values[0] > values[1]) {
        node.Fail("expected two integers, the lower first");
        return;
    }
    out = {values[0], values[1]};
}

// The emptiness check runs only when the field was read, so a failed read does not get this second
// message.
void ReadList(const JsonRead& node, std::string_view key, std::vector<std::string>& out) {
    if (node.ReadField(key, out) && out.empty()) node.Field(key).Fail("needs at least one entry");
}

// A height share fits the row: above 0, at most 1.
void ReadHeightShare(const JsonRead& part, float& out) {
    const JsonRead field = part.Field("heightShare");
    // Read has stored the value by the time it is checked, so a rejected share such as 1.5 stays
    // in out. Callers depend on the recorded failure to discard the config.
    if (field.Read(out) && !(out > 0.0f && out <= 1.0f)) field.Fail("must be above 0 and at most 1");
}

// The part's type selects the overload: an image is square and needs only a position and a height
// share, while a text also has a width and a font size.
void ReadRowPart(const JsonRead& part, LeaderboardConfig::RowImagePart& out) {
    part.ReadField("x", out.x);
    ReadHeightShare(part, out.heightShare);
}

void ReadRowPart(const JsonRead& part, LeaderboardConfig::RowTextPart& out) {
    part.ReadField("x", out.x);
    const JsonRead width = part.Field("width");
    if (width.Read(out.width) && !(out.width > 0.0f)) width.Fail("must be above 0");
    ReadHeightShare(part, out.heightShare);
    part.Field("fontSize").ReadInRange(out.fontSize, 2, 400, "a font size");
}

// Fills c section by section. Failures on nested nodes show up on root, so the single check near
// the end and the one in Parse cover everything read here.
void ReadBoard(const JsonRead& root, LeaderboardConfig& c) {
    ReadList(root, "names", c.names);
    ReadList(root, "countryFlags", c.countryFlags);
    ReadList(root, "playerIcons", c.playerIcons);
    ReadList(root, "playerFakeIcons", c.playerFakeIcons);
    root.ReadField("rankIcons", c.rankIcons);

    const JsonRead board = root.Field("board");
    // rows must be read before playerIndex, whose upper limit depends on it: 8 rows allow slots 0
    // to 6. The max keeps that limit from dropping below 0 when rows is under 2.
    board.Field("rows").ReadInRange(c.rows, MinRows, MaxRows, "a row count");
    board.ReadField("rowHeight", c.rowHeight);
    board.ReadField("rowSpacing", c.rowSpacing);
    // The player's slot needs a rival row below it.
    board.Field("playerIndex").ReadInRange(c.playerIndex, 0, std::max(c.rows - 2, 0), "a slot above the last");

    const JsonRead climb = root.Field("climb");
    LeaderboardPanel::Climb& cl = c.climb;
    climb.ReadField("interval", cl.interval);
    climb.ReadField("moveDuration", cl.moveDuration);
    climb.ReadField("delay", cl.delay);
    climb.ReadField("scoreCountDuration", cl.scoreCountDuration);
    climb.ReadField("checkDelay", cl.checkDelay);
    climb.ReadField("recycleTravel", cl.recycleTravel);
    climb.ReadField("randomRecycleTravel", cl.randomRecycleTravel);
    // Only the durations are checked; the two recycle travel values may have either sign.
    climb.FailIfNegative({cl.interval, cl.moveDuration, cl.delay, cl.scoreCountDuration, cl.checkDelay},
                "durations must not be negative");

    const JsonRead motion = root.Field("rowMotion");
    LeaderboardItem::Motion& m = c.rowMotion;
    motion.ReadField("scoreCountDelay", m.scoreCountDelay);
    motion.ReadField("highlightScale", m.highlightScale);
    motion.ReadField("highlightDuration", m.highlightDuration);
    motion.ReadField("highlightBackDuration", m.highlightBackDuration);
    motion.ReadField("shakeDuration", m.shakeDuration);
    motion.Field("shakeVibrato").ReadInRange(m.shakeVibrato, 0, 1000, "a vibrato");
    motion.ReadField("shakeStrength", m.shakeStrength);
    motion.ReadField("shakeRandomness", m.shakeRandomness);
    // Scale, strength and randomness are left out of this check, and the vibrato has its own range
    // above.
    motion.FailIfNegative({m.scoreCountDelay, m.highlightDuration, m.highlightBackDuration, m.shakeDuration},
                "durations must not be negative");

    const JsonRead look = root.Field("look");
    LeaderboardConfig::Look& l = c.look;
    look.ReadField("rowWidth", l.rowWidth);
    look.ReadField("rivalRowColor", l.rivalRowColor);
    look.ReadField("playerRowColor", l.playerRowColor);
    look.ReadField("rivalTextColor", l.rivalTextColor);
    look.ReadField("playerTextColor", l.playerTextColor);
    look.ReadField("choiceSize", l.choiceSize);
    look.ReadField("choiceSpacing", l.choiceSpacing);
    look.Field("choiceColumns").ReadInRange(l.choiceColumns, 1, 20, "a column count");
    look.ReadField("choiceIconSize", l.choiceIconSize);
    look.ReadField("choiceMarkSize", l.choiceMarkSize);
    look.ReadField("choiceMarkOffset", l.choiceMarkOffset);
    look.ReadField("choiceColor", l.choiceColor);
    look.ReadField("markColor", l.markColor);
    // The row parts are nested inside look, so their JSON path is look.rowParts followed by the
    // part's name.
    const JsonRead parts = look.Field("rowParts");
    ReadRowPart(parts.Field("rankImage"), l.rowParts.rankImage);
    ReadRowPart(parts.Field("rankText"), l.rowParts.rankText);
    ReadRowPart(parts.Field("playerIcon"), l.rowParts.playerIcon);
    ReadRowPart(parts.Field("countryFlag"), l.rowParts.countryFlag);
    ReadRowPart(parts.Field("nameText"), l.rowParts.nameText);
    ReadRowPart(parts.Field("pointText"), l.rowParts.pointText);
    ReadRowPart(parts.Field("pointIcon"), l.rowParts.pointIcon);

    const JsonRead rank = root.Field("rank");
    rank.Field("playerStartRank").ReadInRange(c.playerStartRank, 1, 999999, "a rank");
    ReadRange(rank.Field("scoreIncrease"), c.scoreIncrease);
    ReadRange(rank.Field("rankIncrease"), c.rankIncrease);

    const JsonRead result = root.Field("levelResult");
    LevelResultRule& rule = c.levelResult;
    result.ReadField("minRate", rule.minRate);
    result.ReadField("maxRate", rule.maxRate);
    result.ReadField("chestWeight", rule.chestWeight);
    result.ReadField("fastTime", rule.fastTime);
    result.ReadField("slowTime", rule.slowTime);
    // The checks below compare fields with each other, which means little if one of them failed to
    // read. Stopping here also keeps the earlier failure as the one reported.
    if (root.Failed()) return;
    // The chain reports only the first broken rule. Equal rates pass, so 0.5 and 0.5 is a fixed
    // rate, but fastTime must be strictly below slowTime.
    if (!(rule.minRate >= 0.0f && rule.minRate <= rule.maxRate && rule.maxRate <= 1.0f))
        result.Fail("needs 0 <= minRate <= maxRate <= 1");
    else if (!(rule.chestWeight >= 0.0f && rule.chestWeight <= 1.0f))
        result.Field("chestWeight").Fail("must be 0 to 1");
    else if (!(rule.fastTime >= 0.0f && rule.fastTime < rule.slowTime))
        result.Fail("needs 0 <= fastTime < slowTime");
}

// Matches the exact, case-sensitive name. For an unknown name the returned LocalScale is only a
// filler, because the failure recorded on node makes Parse reject the whole config.
engine::AnimatedProperty PropertyFrom(const JsonRead& node, const std::string& name) {
    if (name == "localPosition") return engine::AnimatedProperty::LocalPosition;
    if (name == "localEulerAngles") return engine::AnimatedProperty::LocalEulerAngles;
    if (name == "localScale") return engine::AnimatedProperty::LocalScale;
    if (name == "active") return engine::AnimatedProperty::Active;
    node.Fail("unknown property \"" + name + "\" (localPosition, localEulerAngles, localScale, active)");
    return engine::AnimatedProperty::LocalScale;
}

// Leagues are appended in file order, and that order is the ladder, so moving an entry in the file
// changes its league index.
void ReadLeagues(const JsonRead& root, LeaderboardConfig& c) {
    root.Field("leagues").ForEach([&c](const JsonRead& entry) {
        LeaderboardConfig::League league;
        entry.ReadField("leagueName", league.name);
        entry.ReadField("leagueIcon", league.icon);
        c.leagues.push_back(std::move(league));
    });
    // An empty list is reported only if nothing has failed before, so a league that could not be
    // read is not also reported as a missing one.
    if (!root.Failed() && c.leagues.empty()) root.Field("leagues").Fail("needs at least one league");

    root.ReadField("continueDelay", c.leagueUpContinueDelay);
    if (!root.Failed() && c.leagueUpContinueDelay < 0.0f) root.Field("continueDelay").Fail("must not be negative");
    const JsonRead clip = root.Field("leagueUp");
    // The clip's name is fixed here and is not read from the file.
    c.leagueUp.name = "LeagueUp";
    clip.ReadField("length", c.leagueUp.length);
    clip.Field("tracks").ForEach([&c](const JsonRead& node) {
        engine::AnimationTrack track;
        std::string property;
        node.ReadField("path", track.path);
        // The name is translated only if it was read; otherwise the track keeps its default
        // property.
        if (node.ReadField("property", property)) track.property = PropertyFrom(node.Field("property"), property);
        node.Field("keys").ForEach([&track](const JsonRead& key) {
            std::vector<float> values;
            if (!key.Read(values)) return;
            // A key of the wrong length is skipped, but the loop goes on to the next one. The
            // recorded failure still rejects the config at the end.
            if (values.size() != 4) {
                key.Fail("expected [time, x, y, z]");
                return;
            }
            // The first number is the time and the rest the value: [0.5, 1, 2, 3] becomes a key at
            // 0.5 with the value (1, 2, 3).
            track.keys.push_back({values[0], {values[1], values[2], values[3]}});
        });
        c.leagueUp.tracks.push_back(std::move(track));
    });
}

} // namespace

// The board is handled completely before the leagues text is parsed, so when both are broken only
// the board's error is returned.
DataResult<LeaderboardConfig> LeaderboardConfig::Parse(std::string_view board, std::string_view leagues) {
    LeaderboardConfig c;
    DataResult<JsonRead::Json> boardJson = JsonRead::ParseText(board, BoardFile);
    if (!boardJson.Ok()) return boardJson.Error();
    const JsonRead boardRoot(boardJson.Value(), BoardFile);
    ReadBoard(boardRoot, c);
    if (boardRoot.Failed()) return *boardRoot.Error();
    DataResult<JsonRead::Json> leaguesJson = JsonRead::ParseText(leagues, LeaguesFile);
    if (!leaguesJson.Ok()) return leaguesJson.Error();
    const JsonRead leaguesRoot(leaguesJson.Value(), LeaguesFile);
    ReadLeagues(leaguesRoot, c);
    if (leaguesRoot.Failed()) return *leaguesRoot.Error();
    return c;
}

// Returns the first error met: the two tables' syntax, then their contents, then the layouts.
DataResult<LeaderboardConfig> LeaderboardConfig::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / "leaderboard";
    std::string texts[2];
    const char* files[] = {BoardFile, LeaguesFile};
    for (int i = 0; i < 2; ++i) {
        DataResult<JsonRead::Json> parsed = JsonRead::ParseFile(folder / files[i]);
        if (!parsed.Ok()) return parsed.Error();
        // The parsed file is turned back into text so that Parse, which takes texts, stays the
        // only place that interprets the tables.
        texts[i] = parsed.Value().dump();
    }
    DataResult<LeaderboardConfig> config = Parse(texts[0], texts[1]);
    if (!config.Ok()) {
        DataError error = config.Error();
        // Parse knows only the bare file name, so the folder is put in front: leaderboard.json
        // becomes the path under the data folder's leaderboard subfolder.
        error.file = (folder / error.file).string();
        return error;
    }
    // c refers to the value inside config, so layouts written through the pointers below end up in
    // the returned result.
    LeaderboardConfig& c = config.Value();
    const std::pair<const char*, engine::UiLayout*> layouts[] = {
        {"leaderboard", &c.layouts.board},
        {"league_up", &c.layouts.leagueUp},
        {"customization", &c.layouts.customization},
        {"leaderboard_button", &c.layouts.showButton},
    };
    // Layouts are looked up from dataFolder itself, not from the leaderboard subfolder. The first
    // one that fails ends the load.
    for (const auto& [name, layout] : layouts)
        if (auto error = LoadLayoutFile(dataFolder, name, *layout)) return *error;
    return config;
}

} // namespace sk
