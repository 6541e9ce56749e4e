/*
 * Loads the shipped tutorial settings, then gives the parser texts with a single wrong value and
 * checks that the error names the section and field at fault. The base text is valid, so a refusal
 * can only come from the value that was replaced.
 */
#include "puzzle/TutorialConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(TutorialConfig, TheShippedFileLoads) {
    const DataResult<TutorialConfig> loaded = TutorialConfig::Load("data/config/tutorial.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const TutorialConfig& c = loaded.Value();
    EXPECT_EQ(c.hand.openSprite, "tutorial/hand_open");
    EXPECT_EQ(c.hand.pressSprite, "tutorial/hand_press");
    // The hand stands between the game camera (z -20) and the stack (z 0).
    for (float z : {c.hand.offset.z, c.hand.spawnerPosition.z, c.hand.rainbowPosition.z}) {
        EXPECT_LT(z, 0.0f);
        EXPECT_GT(z, -20.0f);
    }
}

// A valid file with one value replaced.
std::string With(const std::string& key, const std::string& value) {
    std::string hand = R"("openSprite": "a", "pressSprite": "b", "spriteChangeInterval": 0.4, "size": [1, 1],
        "pivot": [0.5, 1], "offset": [0, 0, -2], "spawnerPosition": [0, 0, -3], "rainbowPosition": [0, 0, -3])";
    std::string box = R"("center": [540, 400], "size": [900, 200], "fontSize": 50, "boxColor": [1, 1, 1, 1],
        "textColor": [0, 0, 0, 1], "boxSprite": "ui/panel")";
    std::string cursor = R"("upSprite": "a", "downSprite": "b", "size": [100, 100], "pivot": [0.5, 1])";
    // Only the first section holding the key is changed, so "pivot" and "size" alter the hand and
    // never the cursor. A key found nowhere, such as an empty one, leaves the text valid.
    for (std::string* section : {&hand, &box, &cursor}) {
        const std::size_t at = section->find("\"" + key + "\": ");
        if (at == std::string::npos) continue;
        // The 4 covers the two quotes, the colon and the space around the key.
        const std::size_t start = at + key.size() + 4;
        // For an array the search starts at its closing bracket, so that the commas inside do not
        // end the value. The last value of a section has no comma after it and runs to the end of
        // the string, as the braces are added later.
        std::size_t end = section->find_first_of(",}", (*section)[start] == '[' ? section->find(']', start) : start);
        if (end == std::string::npos) end = section->size();
        section->replace(start, end - start, value);
        break;
    }
    return "{\"hand\": {" + hand + "}, \"textBox\": {" + box + "}, \"cursor\": {" + cursor + "}}";
}

TEST(TutorialConfig, BadValuesAreRefusedByField) {
    // The unchanged text must parse, or the refusals below could pass for the wrong reason.
    ASSERT_TRUE(TutorialConfig::Parse(With("", ""), "tutorial.json").Ok());
    struct Case {
        const char* key;
        const char* value;
        const char* field;
    };
    // The cases break different rules: a zero where more is needed, too few or too many numbers, a
    // pivot beyond 1 and a number in place of a string.
    const Case cases[] = {
        {"spriteChangeInterval", "0", "hand.spriteChangeInterval"},
        {"offset", "[0, 0]", "hand.offset"},
        {"pivot", "[0.5, 1.5]", "hand.pivot"},
        {"fontSize", "0", "textBox.fontSize"},
        {"center", "[1, 2, 3]", "textBox.center"},
        {"downSprite", "3", "cursor.downSprite"},
    };
    for (const Case& c : cases) {
        const DataResult<TutorialConfig> result = TutorialConfig::Parse(With(c.key, c.value), "tutorial.json");
        ASSERT_FALSE(result.Ok()) << c.key;
        EXPECT_EQ(result.Error().field, c.field) << result.Error().ToString();
    }
}

} // namespace
} // namespace sk
