/*
 * Loads the shipped editor settings and checks that the panel layout they describe hangs together,
 * then spoils one value at a time and checks that the parser refuses it. The first test goes
 * through Load with a file path; the second edits the JSON in memory and goes through Parse, where
 * the file name is just a label for the error. Both read from the relative path "data/config".
 */
#include "app/EditorConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace sk {
namespace {

// Parsed anew on each call, so a caller may change its copy freely. A missing file gives empty
// text, and parse then throws, which fails the test.
nlohmann::json Shipped() {
    std::ifstream in("data/config/editor.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

TEST(EditorConfig, TheShippedFileReadsWhole) {
    const DataResult<EditorConfig> config = EditorConfig::Load("data/config/editor.json");
    ASSERT_TRUE(config.Ok()) << config.Error().ToString();
    const EditorConfig& c = config.Value();
    // The panel fits its reference width and its rows come one under the other.
    EXPECT_LT(c.panel.width, c.panel.referenceSize.x);
    // Listed from top to bottom as the panel shows them; the loop below compares neighbours, so a
    // new row must go in at its place on screen.
    const EditorConfig::Row order[] = {c.panel.rows.title,  c.panel.rows.actions,  c.panel.rows.tools,
                                       c.panel.rows.selection, c.panel.rows.firstColour, c.panel.rows.secondColour,
                                       c.panel.rows.flags,  c.panel.rows.chest,    c.panel.rows.start,
                                       c.panel.rows.cameras, c.panel.rows.tutorial, c.panel.rows.intro,
                                       c.panel.rows.sentence, c.panel.rows.keys,   c.panel.rows.verdict,
                                       c.panel.rows.status};
    // Rows may touch but not overlap: after a row with top 10 and height 20, the next must start
    // at 30 or more.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_GE(order[i].top, order[i - 1].top + order[i - 1].height) << "row " << i << " overlaps the one above";
    // With the rows in order, checking the bottom edge of the last one is enough to show that they
    // all fit the reference height.
    EXPECT_LE(order[std::size(order) - 1].top + order[std::size(order) - 1].height, c.panel.referenceSize.y);
}

TEST(EditorConfig, ABadValueNamesTheFileAndTheField) {
    struct Case {
        const char* field;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each case pairs the dotted path expected in the error with an edit that breaks just that
    // value: a missing key, a number out of range, a short list or a wrong type.
    const Case cases[] = {
        {"dragGrid", [](nlohmann::json& j) { j.erase("dragGrid"); }},
        {"camera.fieldOfView", [](nlohmann::json& j) { j["camera"]["fieldOfView"] = 190; }},
        {"camera.farClipPlane", [](nlohmann::json& j) { j["camera"]["farClipPlane"] = 0.1; }},
        {"panel.rows.keys", [](nlohmann::json& j) { j["panel"]["rows"]["keys"] = {-3, 56}; }},
        {"panel.fontSizes.title", [](nlohmann::json& j) { j["panel"]["fontSizes"]["title"] = 0; }},
        {"panel.colors.ink", [](nlohmann::json& j) { j["panel"]["colors"]["ink"] = {0.2, 0.2}; }},
        {"panel.verdictSplit", [](nlohmann::json& j) { j["panel"]["verdictSplit"] = 1.5; }},
        {"verdictColors.outdated", [](nlohmann::json& j) { j["verdictColors"]["outdated"] = "grey"; }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps earlier damage out, so the reported field can only come from
        // this edit.
        nlohmann::json document = Shipped();
        c.spoil(document);
        const DataResult<EditorConfig> config = EditorConfig::Parse(document.dump(), "config/editor.json");
        // Stops at a case that parses after all, because the lines below read the error of a
        // failed result.
        ASSERT_FALSE(config.Ok()) << c.field;
        EXPECT_EQ(config.Error().file, "config/editor.json");
        EXPECT_EQ(config.Error().field, c.field) << config.Error().ToString();
    }
}

} // namespace
} // namespace sk
