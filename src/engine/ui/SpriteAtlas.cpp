/*
 * Turns a baked atlas index and its page images into sprites found by name. Load reads and checks
 * everything before it touches the device, then uploads the pages and hands their texture ids to
 * Build, which can also run alone over textures made elsewhere.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/render/RenderDevice.h"

#include <filesystem>

namespace sk::engine {

bool SpriteAtlas::Load(const std::string& folder, IRenderDevice& device, const ImageLoader& loadImage,
                       std::string* error, const std::string& indexName) {
    AtlasIndex index;
    const auto dir = std::filesystem::path(folder);
    if (!AtlasIndex::Load((dir / indexName).string(), index, error)) return false;
    std::vector<ImagePixels> images(index.pages.size());
    for (std::size_t i = 0; i < index.pages.size(); ++i) {
        const std::string path = (dir / index.pages[i].file).string();
        if (!loadImage(path, images[i]) || images[i].width != index.pages[i].width ||
            images[i].height != index.pages[i].height) {
            if (error) *error = "cannot read atlas page " + path;
            return false;
        }
    }
    // Only now is the old atlas dropped, so a bad index or page leaves the earlier sprites and
    // textures in place.
    Release(device);
    std::vector<TextureId> textures;
    for (const auto& image : images) {
        textures.push_back(device.CreateTexture(image.width, image.height, image.rgba.data(), true, false));
    }
    // Recorded here and not in Build: Release destroys only textures that Load created, and those
    // passed straight to Build stay the caller's.
    _ownedTextures = textures;
    Build(index, textures);
    return true;
}

void SpriteAtlas::Build(const AtlasIndex& index, const std::vector<TextureId>& pageTextures) {
    _sprites.clear();
    for (const auto& entry : index.sprites) {
        Sprite sprite;
        sprite.name = entry.name;
        const auto page = static_cast<std::size_t>(entry.page);
        sprite.texture = page < pageTextures.size() ? pageTextures[page] : 0;
        sprite.textureSize = {index.pages[page].width, index.pages[page].height};
        sprite.rect = glm::vec4(entry.rect);
        sprite.border = glm::vec4(entry.slice);
        sprite.pixelsPerUnit = entry.pixelsPerUnit;
        // When two entries share a name, the later one wins.
        _sprites[entry.name] = sprite;
    }
}

void SpriteAtlas::Release(IRenderDevice& device) {
    for (TextureId id : _ownedTextures) device.DestroyTexture(id);
    _ownedTextures.clear();
    _sprites.clear();
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The map is keyed by std::string with the default hash, so the view is copied for the lookup.
    auto it = _sprites.find(std::string(name));
    return it == _sprites.end() ? nullptr : &it->second;
}

} // namespace sk::engine
