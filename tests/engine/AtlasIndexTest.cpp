/*
 * Checks how the sprite atlas index is parsed, looked up by name and rejected when malformed,
 * first on inline JSON and then on the atlas that the build produced. The last test walks the art
 * folder and matches each source with a baked sprite, so it needs the art target built and the
 * source folder as working directory.
 */
#include "engine/render/AtlasIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using sk::engine::AtlasIndex;

namespace {

// One sprite gives a slice and no pixelsPerUnit, the other the reverse, so the parse test also
// covers the default scale of 1.
const char* kValid = R"({"pages":[{"file":"a_0.png","width":64,"height":32}],
  "sprites":[{"name":"ui/button","page":0,"x":2,"y":2,"width":40,"height":20,"slice":[10,6,10,8]},
             {"name":"icons/dot","page":0,"x":44,"y":2,"width":8,"height":8,"pixelsPerUnit":2}]})";

TEST(AtlasIndex, ParsesPagesAndSprites) {
    AtlasIndex index;
    std::string error;
    ASSERT_TRUE(AtlasIndex::Parse(kValid, index, &error)) << error;
    ASSERT_EQ(index.pages.size(), 1u);
    EXPECT_EQ(index.pages[0].file, "a_0.png");
    const auto* button = index.Find("ui/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect, glm::ivec4(2, 2, 40, 20));
    EXPECT_EQ(button->slice, glm::ivec4(10, 6, 10, 8));
    EXPECT_FLOAT_EQ(button->pixelsPerUnit, 1.0f);
    EXPECT_FLOAT_EQ(index.Find("icons/dot")->pixelsPerUnit, 2.0f);
    EXPECT_EQ(index.Find("nope"), nullptr);
}

TEST(AtlasIndex, RejectsBrokenIndexes) {
    // Apart from the non-JSON text, each case breaks one rule: no pages, page 1 when only page 0
    // exists, a rectangle ending at 60 + 8 = 68 on a 64 wide page, borders of 5 + 5 in a sprite 8
    // wide, a file outside the folder, and a width that is text.
    const char* cases[] = {
        "not json",
        R"({"pages":[]})",
        R"({"pages":[{"file":"a.png","width":64,"height":32}],"sprites":[{"name":"s","page":1,"x":0,"y":0,"width":4,"height":4}]})",
        R"({"pages":[{"file":"a.png","width":64,"height":32}],"sprites":[{"name":"s","page":0,"x":60,"y":0,"width":8,"height":4}]})",
        R"({"pages":[{"file":"a.png","width":64,"height":32}],"sprites":[{"name":"s","page":0,"x":0,"y":0,"width":8,"height":4,"slice":[5,0,5,0]}]})",
        R"({"pages":[{"file":"../a.png","width":64,"height":32}],"sprites":[]})",
        R"({"pages":[{"file":"a.png","width":"wide","height":32}],"sprites":[]})",
    };
    for (const char* text : cases) {
        AtlasIndex index;
        // A page put in beforehand shows whether a failing parse touches the output.
        index.pages.push_back({"kept.png", 1, 1});
        std::string error;
        EXPECT_FALSE(AtlasIndex::Parse(text, index, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(index.pages.size(), 1u) << "a failed parse leaves the output alone";
    }
}

// The build bakes every SVG below data/art into the atlas, with the borders of its sidecar.
TEST(AtlasIndex, BakedAtlasHoldsEveryArtSource) {
    namespace fs = std::filesystem;
    const std::string folder = AtlasIndex::FindFolder("");
    ASSERT_FALSE(folder.empty()) << "build the sk_art target first";
    AtlasIndex index;
    std::string error;
    ASSERT_TRUE(AtlasIndex::Load(folder + "/sprites.json", index, &error)) << error;
    for (const auto& page : index.pages) EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / page.file)) << page.file;

    const fs::path art = "data/art";  // tests run in the source folder
    ASSERT_TRUE(fs::is_directory(art));
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".svg") continue;
        ++sources;
        // The sprite name is the path below the art folder without its extension and with forward
        // slashes, so ui/button_rounded.svg is looked up as "ui/button_rounded".
        std::string name = fs::relative(entry.path(), art).replace_extension().generic_string();
        const auto* sprite = index.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        auto sidecar = entry.path();
        sidecar.replace_extension(".json");
        EXPECT_EQ(fs::exists(sidecar), sprite->slice != glm::ivec4(0)) << name << " has borders only from a sidecar";
    }
    // Each source was found above, so equal counts also rule out baked sprites that have no
    // source.
    EXPECT_EQ(static_cast<int>(index.sprites.size()), sources);
    const auto* button = index.Find("ui/button_rounded");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect.z, 192);
    EXPECT_EQ(button->rect.w, 128);
}

} // namespace
