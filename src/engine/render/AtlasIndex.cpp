/*
 * Reads a JSON index of atlas pages and the sprites placed on them, and looks up sprites by name.
 * Load reads the file and hands its text to Parse, which checks each entry before accepting it.
 * FindFolder tells which of the search folders holds a given index file.
 */
#include "engine/render/AtlasIndex.h"
#include "engine/core/JsonParse.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sk::engine {

namespace {

// Returns false so that a check can report and leave in one statement; the error pointer may be
// null.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

} // namespace

bool AtlasIndex::Parse(std::string_view text, AtlasIndex& out, std::string* error) {
    const auto json = ParseJson(text);
    if (json.is_discarded() || !json.is_object()) return Fail(error, "atlas index is not a JSON object");
    // Filled on the side and moved to the caller at the end, so a failed parse leaves out as it
    // was.
    AtlasIndex index;
    try {
        for (const auto& p : json.at("pages")) {
            AtlasPageEntry page{p.at("file").get<std::string>(), p.at("width").get<int>(), p.at("height").get<int>()};
            if (page.width <= 0 || page.height <= 0) return Fail(error, "atlas page " + page.file + " has no size");
            // Separators and dot names are refused so that a page name cannot lead out of its
            // folder.
            if (page.file.empty() || page.file.find('/') != std::string::npos || page.file.find('\\') != std::string::npos ||
                page.file == "." || page.file == "..") {
                return Fail(error, "atlas page file must be a plain file name: " + page.file);
            }
            index.pages.push_back(std::move(page));
        }
        // Pages are complete by now, so each sprite's page number and rect can be checked against
        // them.
        for (const auto& s : json.at("sprites")) {
            AtlasSpriteEntry sprite;
            sprite.name = s.at("name").get<std::string>();
            sprite.page = s.at("page").get<int>();
            sprite.rect = {s.at("x").get<int>(), s.at("y").get<int>(), s.at("width").get<int>(), s.at("height").get<int>()};
            sprite.pixelsPerUnit = s.value("pixelsPerUnit", 1.0f);
            if (s.contains("slice")) {
                const auto& b = s.at("slice");
                if (!b.is_array() || b.size() != 4) return Fail(error, sprite.name + ": slice needs four borders");
                sprite.slice = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
            }
            if (sprite.page < 0 || sprite.page >= static_cast<int>(index.pages.size())) {
                return Fail(error, sprite.name + ": unknown page");
            }
            const AtlasPageEntry& page = index.pages[static_cast<std::size_t>(sprite.page)];
            const glm::ivec4 r = sprite.rect;
            // Here z and w are width and height. On a page 256 wide, x = 200 with width 56 just
            // fits, and width 57 fails.
            if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > page.width || r.y + r.w > page.height) {
                return Fail(error, sprite.name + ": rect outside its page");
            }
            const glm::ivec4 b = sprite.slice;
            // Opposite borders may meet but not cross: in a rect 32 wide, 16 and 16 pass, 16 and
            // 17 fail.
            if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > r.z || b.y + b.w > r.w) {
                return Fail(error, sprite.name + ": slice borders outside its rect");
            }
            if (!(sprite.pixelsPerUnit > 0.0f)) return Fail(error, sprite.name + ": pixelsPerUnit must be positive");
            index.sprites.push_back(std::move(sprite));
        }
    } catch (const nlohmann::json::exception& e) {
        // A missing key or a value of the wrong type throws in the JSON library and becomes an
        // ordinary failure here.
        return Fail(error, std::string("atlas index: ") + e.what());
    }
    out = std::move(index);
    return true;
}

bool AtlasIndex::Load(const std::string& path, AtlasIndex& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), out, error);
}

std::vector<std::string> AtlasIndex::SearchFolders(const std::string& executableDir) {
    std::vector<std::string> folders;
#ifdef SK_BINARY_DIR
    // The build folder comes first, so its index wins over one beside the executable.
    folders.push_back(std::string(SK_BINARY_DIR) + "/art");
#endif
    if (!executableDir.empty()) folders.push_back((std::filesystem::path(executableDir) / "art").string());
    return folders;
}

std::string AtlasIndex::FindFolder(const std::string& executableDir, const std::string& indexName) {
    for (const auto& folder : SearchFolders(executableDir)) {
        std::error_code ec;
        // With the error code, a folder that cannot be examined is passed over instead of
        // throwing.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / indexName, ec)) return folder;
    }
    return {};
}

// Linear search in which the first of equal names wins. The pointer refers into sprites, so
// changing that list can invalidate it.
const AtlasSpriteEntry* AtlasIndex::Find(std::string_view name) const {
    for (const auto& sprite : sprites) {
        if (sprite.name == name) return &sprite;
    }
    return nullptr;
}

} // namespace sk::engine
