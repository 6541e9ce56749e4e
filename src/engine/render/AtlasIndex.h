#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

// One page image of a sprite atlas.
struct AtlasPageEntry {
    std::string file;  // file name beside the index
    int width = 0;
    int height = 0;
};

// One sprite of a sprite atlas, in page pixels (origin top-left).
struct AtlasSpriteEntry {
    std::string name;
    int page = 0;
    glm::ivec4 rect{0};    // x, y, width, height
    glm::ivec4 slice{0};   // nine-slice borders: left, top, right, bottom (0 = none)
    float pixelsPerUnit = 1.0f;
};

// The JSON index written by the atlas packer at build time ("sprites.json" beside
// "sprites_<page>.png" in the art folder).
class AtlasIndex {
public:
    std::vector<AtlasPageEntry> pages;
    std::vector<AtlasSpriteEntry> sprites;

    // Parses an index; false (error set) for malformed JSON or entries outside their page.
    static bool Parse(std::string_view json, AtlasIndex& out, std::string* error = nullptr);
    // Reads and parses an index file.
    static bool Load(const std::string& path, AtlasIndex& out, std::string* error = nullptr);
    // Folders searched for the baked art, in order: the build tree's art folder
    // (SK_BINARY_DIR "/art") and "art" next to the executable.
    static std::vector<std::string> SearchFolders(const std::string& executableDir);
    // First folder of SearchFolders holding indexName, or empty.
    static std::string FindFolder(const std::string& executableDir, const std::string& indexName = "sprites.json");

    // The sprite named name, or null.
    const AtlasSpriteEntry* Find(std::string_view name) const;
};

} // namespace sk::engine
