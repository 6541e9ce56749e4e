/*
 * Turns the economy's JSON tables into one EconomyData and refuses values that break the rules
 * checked here. Load takes the text from files and Parse from strings, but both send each table
 * through ReadDocument to the same reader function. Readers don't return errors: they report them
 * on the JSON node concerned, and ReadDocument hands back what the root node holds at the end. The
 * first table that fails ends the load, and the partly filled EconomyData is dropped. Load reads
 * the screen layouts last, once the tables have passed.
 */
#include "economy/EconomyData.h"

#include "util/JsonRead.h"
#include "util/LayoutFile.h"

#include <nlohmann/json.hpp>

#include <set>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;
using UpgradeType = UpgradeItem::UpgradeType;

constexpr const char* CurrenciesFile = "currencies.json";
constexpr const char* MultiplierFile = "reward_multiplier.json";
constexpr const char* UpgradesFile = "upgrades.json";
constexpr const char* BottomMenuFile = "bottom_menu.json";

// Leaves out unchanged on failure. The size is counted in bytes, so an empty string fails, and so
// does a single character outside ASCII, which takes two or more bytes in UTF-8.
bool ReadChar(const JsonRead& node, char& out) {
    std::string text;
    if (!node.Read(text)) return false;
    if (text.size() != 1) {
        node.Fail("expected one character");
        return false;
    }
    out = text[0];
    return true;
}

void ReadCurrencies(const JsonRead& root, EconomyData& data) {
    root.Field("currencies").ForEach([&data](const JsonRead& entry) {
        std::string name;
        if (!entry.ReadField("type", name)) return;
        const auto type = CurrencyTypeFromName(name);
        if (!type) {
            entry.Field("type").Fail("unknown currency \"" + name + "\"");
            return;
        }
        CurrencyDataContainer record;
        entry.ReadField("startValue", record.startValue);
        entry.ReadField("icon", record.icon);
        entry.ReadField("flyingIconSize", record.flyingIconSize);
        // A record is added only when its entry read cleanly, which keeps keyData and valueData
        // the same length and in the same order.
        if (entry.Failed()) return;
        if (data.currencies.contains(*type)) {
            entry.Field("type").Fail("currency \"" + name + "\" is listed twice");
            return;
        }
        data.currencies.keyData.push_back(*type);
        data.currencies.valueData.push_back(record);
        // Runs after each record, not once after the loop, because the duplicate test for the next
        // entry and the required-record test below both ask the dictionary through contains.
        data.currencies.OnAfterDeserialize();
    });
    // InGameCurrency is accepted in the list but not required, as it has no stored balance that
    // needs a start value. The Failed test keeps an earlier error from being followed by a
    // misleading one about a missing record.
    for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint}) {
        if (!root.Failed() && !data.currencies.contains(type))
            root.Field("currencies").Fail(std::string("needs a record for ") + ToString(type));
    }
    const JsonRead counter = root.Field("counter");
    const JsonRead move = counter.Field("moveData");
    move.ReadField("spawnRange", data.counter.moveData.spawnRange);
    move.ReadField("spawnDuration", data.counter.moveData.spawnDuration);
    move.ReadField("UIMoveDurtaion", data.counter.moveData.UIMoveDurtaion);
    move.ReadField("scaleDuration", data.counter.moveData.scaleDuration);
    counter.Field("iconPoolSize").ReadInRange(data.counter.iconPoolSize, 0, 200, "an icon count");
    std::vector<engine::CurveKey> keys;
    counter.Field("scaleEase").ForEach([&keys](const JsonRead& key) {
        std::vector<float> values;
        if (!key.Read(values)) return;
        if (values.size() != 2 && values.size() != 4) {
            key.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        // A key of [0.5, 1] sets time 0.5 and value 1 and keeps the tangents CurveKey starts with;
        // [0.5, 1, 0, 2] also sets the in tangent to 0 and the out tangent to 2. Three values are
        // refused above, since it would be unclear which tangent was meant.
        engine::CurveKey k{values[0], values[1]};
        if (values.size() == 4) {
            k.inTangent = values[2];
            k.outTangent = values[3];
        }
        keys.push_back(k);
    });
    if (!counter.Failed()) {
        // An empty list is an error, not a way to ask for the linear curve that CounterConfig
        // starts with.
        if (keys.empty()) counter.Field("scaleEase").Fail("needs at least one key");
        data.counter.scaleEase = engine::AnimationCurve(std::move(keys));
    }
    const JsonRead burst = counter.Field("burst");
    CurrencyController::Burst& b = data.counter.burst;
    burst.ReadField("iconInterval", b.iconInterval);
    burst.ReadField("growInterval", b.growInterval);
    burst.ReadField("worldIconInterval", b.worldIconInterval);
    burst.ReadField("startScatter", b.startScatter);
    burst.ReadField("worldShrinkScale", b.worldShrinkScale);
    // Zero passes. startScatter and worldShrinkScale are not intervals, so this check leaves them
    // out.
    burst.FailIfNegative({b.iconInterval, b.growInterval, b.worldIconInterval}, "intervals must not be negative");
    root.Field("statusBar").ReadField("spacing", data.counter.statusBarSpacing);
    if (!move.Failed() && (data.counter.moveData.spawnDuration < 0.0f || data.counter.moveData.UIMoveDurtaion < 0.0f ||
                           data.counter.moveData.scaleDuration < 0.0f))
        move.Fail("durations must not be negative");
}

void ReadMultiplier(const JsonRead& root, EconomyData& data) {
    root.ReadField("rewardMultipliers", data.multiplier.rewardMultipliers);
    root.ReadField("rotateAngle", data.multiplier.rotateAngle);
    const JsonRead timing = root.Field("timing");
    RewardMultiplier::Timing& t = data.multiplier.timing;
    timing.ReadField("openDuration", t.openDuration);
    timing.ReadField("claimButtonDuration", t.claimButtonDuration);
    timing.ReadField("swingDuration", t.swingDuration);
    timing.ReadField("skipDelay", t.skipDelay);
    timing.ReadField("skipFadeDuration", t.skipFadeDuration);
    timing.ReadField("countUpDuration", t.countUpDuration);
    timing.ReadField("returnWait", t.returnWait);
    timing.FailIfNegative({t.openDuration, t.claimButtonDuration, t.skipDelay, t.skipFadeDuration, t.countUpDuration, t.returnWait},
                "durations must not be negative");
    // Unlike the durations above, the swing may not be 0. Written as a negated comparison, the
    // test would refuse NaN as well, which a plain "<= 0" lets through.
    if (!timing.Failed() && !(t.swingDuration > 0.0f)) timing.Field("swingDuration").Fail("must be greater than 0");
    // Guarantees that indices 0 to 4 exist; a list longer than five also passes.
    if (!root.Failed() && data.multiplier.rewardMultipliers.size() < 5)
        root.Field("rewardMultipliers").Fail("needs five slots (index 2 is the centre)");
}

// Fills the screen tuning first, then the upgrade table, which the file holds as two parallel
// lists: the first key belongs to the first value record, and so on. The lists are gathered
// without checks between them and compared once both are complete.
void ReadUpgrades(const JsonRead& root, EconomyData& data) {
    const JsonRead cards = root.Field("cards");
    UpgradeScreenConfig::Cards& k = data.upgradeScreen.cards;
    cards.ReadField("size", k.size);
    cards.ReadField("spacing", k.spacing);
    cards.Field("columns").ReadInRange(k.columns, 1, 20, "a column count");
    cards.ReadField("iconSize", k.iconSize);
    cards.ReadField("focusColor", k.focusColor);
    const JsonRead lottery = root.Field("lottery");
    UpgradePanel::Lottery& l = data.upgradeScreen.lottery;
    lottery.Field("picks").ReadInRange(l.picks, 1, 1000, "a pick count");
    lottery.ReadField("pickDuration", l.pickDuration);
    lottery.Field("blinks").ReadInRange(l.blinks, 0, 100, "a blink count");
    lottery.ReadField("blinkHalf", l.blinkHalf);
    lottery.ReadField("resultDelay", l.resultDelay);
    lottery.FailIfNegative({l.pickDuration, l.blinkHalf, l.resultDelay}, "durations must not be negative");
    const JsonRead result = root.Field("resultPanel");
    UpgradeResultPanel::Opening& o = data.upgradeScreen.resultOpening;
    result.ReadField("exitDelay", o.exitDelay);
    result.ReadField("openStartScale", o.openStartScale);
    result.ReadField("openDuration", o.openDuration);
    result.FailIfNegative({o.exitDelay, o.openDuration}, "durations must not be negative");
    UpgradeData::UpgradeDict& table = data.upgrades.upgradeInfos;
    const JsonRead infos = root.Field("upgradeInfos");
    infos.Field("keyData").ForEach([&table](const JsonRead& key) {
        std::string name;
        if (!key.Read(name)) return;
        const auto type = UpgradeTypeFromName(name);
        if (!type) {
            key.Fail("unknown upgrade \"" + name + "\"");
            return;
        }
        table.keyData.push_back(*type);
    });
    infos.Field("valueData").ForEach([&table](const JsonRead& entry) {
        UpgradeInfo info;
        entry.ReadField("name", info.name);
        entry.ReadField("description", info.description);
        ReadChar(entry.Field("prefix"), info.prefix);
        ReadChar(entry.Field("postfix"), info.postfix);
        entry.ReadField("startValue", info.startValue);
        entry.ReadField("increaseRate", info.increaseRate);
        entry.ReadField("id", info.id);
        entry.ReadField("icon", info.icon);
        table.valueData.push_back(info);
    });
    // An unknown key name is skipped above, which leaves the lists unequal. Stopping here keeps
    // that first cause from being reported as a missing record.
    if (root.Failed()) return;
    if (table.keyData.size() != table.valueData.size()) {
        infos.Field("valueData").Fail("needs one record per key");
        return;
    }
    // The saved level list is indexed by the type value: keys must be 0 to n - 1.
    std::set<int> values;
    // The set drops duplicates and sorts, so a smaller size than keyData means a repeated key, and
    // its last element is the highest type.
    for (UpgradeType type : table.keyData) values.insert(static_cast<int>(type));
    if (values.size() != table.keyData.size()) {
        infos.Field("keyData").Fail("an upgrade is listed twice");
        return;
    }
    // Distinct values from 0 up whose highest is n - 1 must be exactly 0 to n - 1, in whatever
    // order they are listed. Keys 2, 0, 1 pass; keys 0, 1, 3 fail because the highest is 3 and not
    // 2. This relies on the duplicate test above: 0, 1, 1 would otherwise pass as two values with
    // highest 1.
    if (!values.empty() && *values.rbegin() != static_cast<int>(values.size()) - 1) {
        infos.Field("keyData").Fail("upgrades must be the first " + std::to_string(values.size()) +
                                    " types, from Health on");
        return;
    }
    // Once is enough here, since the duplicate test used the set and not the dictionary.
    table.OnAfterDeserialize();
    data.upgrades.SetUpgradeTypes();
}

void ReadBottomMenu(const JsonRead& root, EconomyData& data) {
    root.ReadField("preferredWidth", data.bottomMenu.preferredWidth);
    root.ReadField("transitionDuration", data.bottomMenu.transitionDuration);
    root.ReadField("iconLift", data.bottomMenu.iconLift);
    // Only the duration is limited, and 0 is allowed; the width and the lift are taken as
    // authored.
    if (!root.Failed() && data.bottomMenu.transitionDuration < 0.0f)
        root.Field("transitionDuration").Fail("must not be negative");
}

// A text that does not parse returns its error before the reader runs. The document is held by
// value, so it outlives the root node that reads from it. An empty result means success.
template <typename ReadFunction>
std::optional<DataError> ReadDocument(DataResult<JsonRead::Json> document, const std::string& file,
                                      EconomyData& data, ReadFunction&& read) {
    if (!document.Ok()) return document.Error();
    const JsonRead root(document.Value(), file);
    read(root, data);
    return root.Error();
}

} // namespace

DataResult<EconomyData> EconomyData::Load(const std::filesystem::path& dataFolder) {
    EconomyData data;
    const std::filesystem::path folder = dataFolder / "economy";
    const auto load = [&](const char* name, auto&& read) {
        const std::filesystem::path path = folder / name;
        // generic_string writes the path with forward slashes on every platform, so error messages
        // look the same everywhere.
        return ReadDocument(JsonRead::ParseFile(path), path.generic_string(), data, read);
    };
    if (auto error = load(CurrenciesFile, ReadCurrencies)) return *error;
    if (auto error = load(MultiplierFile, ReadMultiplier)) return *error;
    if (auto error = load(UpgradesFile, ReadUpgrades)) return *error;
    if (auto error = load(BottomMenuFile, ReadBottomMenu)) return *error;
    // Pairs each layout name with the member it fills. The pointers lead into the local data
    // object, so they must be used before it is returned.
    const std::pair<const char*, engine::UiLayout*> layouts[] = {
        {"status_bar", &data.layouts.statusBar},
        {"bottom_menu", &data.layouts.bottomMenu},
        {"reward_multiplier", &data.layouts.rewardMultiplier},
        {"upgrade_panel", &data.layouts.upgradePanel},
        {"currency_panel", &data.layouts.currencyPanel},
    };
    for (const auto& [name, layout] : layouts)
        if (auto error = LoadLayoutFile(dataFolder, name, *layout)) return *error;
    return data;
}

// Leaves the layouts at their defaults, and names a table in errors by its bare file name, without
// a folder.
DataResult<EconomyData> EconomyData::Parse(std::string_view currencies, std::string_view multiplier,
                                           std::string_view upgrades, std::string_view bottomMenu) {
    EconomyData data;
    const auto parse = [&](std::string_view text, const char* name, auto&& read) {
        return ReadDocument(JsonRead::ParseText(text, name), name, data, read);
    };
    if (auto error = parse(currencies, CurrenciesFile, ReadCurrencies)) return *error;
    if (auto error = parse(multiplier, MultiplierFile, ReadMultiplier)) return *error;
    if (auto error = parse(upgrades, UpgradesFile, ReadUpgrades)) return *error;
    if (auto error = parse(bottomMenu, BottomMenuFile, ReadBottomMenu)) return *error;
    return data;
}

std::optional<CurrencySaveController::CurrencyType> CurrencyTypeFromName(std::string_view name) {
    // Comparing against ToString keeps the names in one place. The match is exact, so "gold" finds
    // nothing. The loop covers the four named values; a new currency needs a higher bound here as
    // well as a name in ToString.
    for (int i = 0; i <= 3; ++i) {
        const auto type = static_cast<CurrencyType>(i);
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

std::optional<UpgradeItem::UpgradeType> UpgradeTypeFromName(std::string_view name) {
    // The bound is the highest upgrade value that can be authored. Results stay within 0 to 9, and
    // the key check in ReadUpgrades depends on them not being negative.
    for (int i = 0; i <= 9; ++i) {
        const auto type = static_cast<UpgradeType>(i);
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

} // namespace sk
