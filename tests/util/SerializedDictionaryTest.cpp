/*
 * Covers a hash map that is stored as two parallel lists, keyData and valueData, together with its
 * JSON helpers. Loading rebuilds the map from the lists, pairing entries by index; storing writes
 * the map back into them. The tests fix the rules for uneven lists, repeated keys and the order of
 * stored keys, and check that a failed JSON load leaves the table alone.
 */
#include "util/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/SerializedDictionaryJson.h"

namespace sk {
namespace {

enum class Kind { A, B, C, D };

// A concrete table, as the authored tables are.
class KindTable : public SerializedDictionary<Kind, int> {};
class NameTable : public SerializedDictionary<std::string, float> {};

TEST(SerializedDictionaryTest, LoadsPairsBothListsHave) {
    struct Case {
        const char* name;
        std::vector<Kind> keys;
        std::vector<int> values;
        std::vector<std::pair<Kind, int>> expected;
    };
    // In the first case A is set to 1 and then to 3, so three entries leave two pairs.
    const Case cases[] = {
        {"later duplicate wins", {Kind::A, Kind::B, Kind::A}, {1, 2, 3}, {{Kind::A, 3}, {Kind::B, 2}}},
        {"surplus keys ignored", {Kind::A, Kind::B, Kind::C}, {1, 2}, {{Kind::A, 1}, {Kind::B, 2}}},
        {"surplus values ignored", {Kind::C}, {7, 8, 9}, {{Kind::C, 7}}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        KindTable table;
        table[Kind::D] = 99;  // left over from before: loading replaces everything
        table.keyData = c.keys;
        table.valueData = c.values;
        table.OnAfterDeserialize();
        EXPECT_EQ(table.size(), c.expected.size()) << c.name;
        for (const auto& [key, value] : c.expected) {
            ASSERT_TRUE(table.contains(key)) << c.name;
            EXPECT_EQ(table.at(key), value) << c.name;
        }
    }
}

TEST(SerializedDictionaryTest, StoringAndLoadingAgainGivesTheSamePairs) {
    NameTable table;
    table["gold"] = 1.5f;
    table["gem"] = -2.0f;
    table["point"] = 0.0f;
    table.OnBeforeSerialize();
    ASSERT_EQ(table.keyData.size(), 3u);
    ASSERT_EQ(table.valueData.size(), 3u);
    // Hash order is not fixed, so the lists are checked against the map by index and not against a
    // set order.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.at(table.keyData[i]), table.valueData[i]);
    }

    NameTable copy;
    copy.keyData = table.keyData;
    copy.valueData = table.valueData;
    copy.OnAfterDeserialize();
    using Map = std::unordered_map<std::string, float>;
    // The casts compare the map contents alone; map equality ignores iteration order.
    EXPECT_EQ(static_cast<const Map&>(copy), static_cast<const Map&>(table));
}

TEST(SerializedDictionaryTest, StoringKeepsTheStoredOrderAndAppendsNewKeys) {
    KindTable table;
    table.keyData = {Kind::C, Kind::A, Kind::C, Kind::B};
    table.valueData = {1, 2, 3, 4};
    // Loading gives C = 3, A = 2, B = 4. After B goes and D comes in, storing keeps C at its first
    // place with its last value, drops the second C and adds D at the end.
    table.OnAfterDeserialize();
    table.erase(Kind::B);
    table[Kind::D] = 5;
    table.OnBeforeSerialize();
    EXPECT_EQ(table.keyData, (std::vector<Kind>{Kind::C, Kind::A, Kind::D}));
    EXPECT_EQ(table.valueData, (std::vector<int>{3, 2, 5}));
}

TEST(SerializedDictionaryTest, JsonLoadAndStore) {
    KindTable table;
    // Enumerators are read as their numbers, so 0 is A and 1 is B. A gets 10 and then 30, B gets
    // 20, and the spare 40 is dropped.
    ASSERT_TRUE(LoadSerializedDictionary(table, nlohmann::json::parse(R"([0, 1, 0])"),
                                         nlohmann::json::parse(R"([10, 20, 30, 40])")));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(Kind::A), 30);
    EXPECT_EQ(table.at(Kind::B), 20);

    const nlohmann::json stored = StoreSerializedDictionary(table);
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"keyData":[0,1],"valueData":[30,20]})"));

    KindTable reloaded;
    ASSERT_TRUE(LoadSerializedDictionary(reloaded, stored));
    EXPECT_EQ(reloaded.at(Kind::A), 30);
    EXPECT_EQ(reloaded.at(Kind::B), 20);
}

TEST(SerializedDictionaryTest, JsonLoadRejectsWrongShapesAndKeepsTheTable) {
    // Keys that are no list, values that are no list, then a wrong element type on either side.
    const char* cases[][2] = {
        {R"({"a":1})", "[1]"},
        {"[0]", "7"},
        {R"(["zero"])", "[1]"},
        {"[0]", R"(["one"])"},
    };
    for (const auto& c : cases) {
        KindTable table;
        table[Kind::C] = 3;
        EXPECT_FALSE(LoadSerializedDictionary(table, nlohmann::json::parse(c[0]), nlohmann::json::parse(c[1])))
            << c[0] << " " << c[1];
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(table.at(Kind::C), 3);
    }
    KindTable table;
    // A stored object needs both lists; valueData is absent here.
    EXPECT_FALSE(LoadSerializedDictionary(table, nlohmann::json::parse(R"({"keyData":[0]})")));
}

}  // namespace
}  // namespace sk
