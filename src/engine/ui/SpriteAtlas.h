#pragma once

#include "engine/render/AtlasIndex.h"
#include "engine/render/ImagePixels.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sk::engine {

class IRenderDevice;

// The sprites of a baked atlas, uploaded to a render device and found by name.
// Sprite addresses stay valid for the atlas's lifetime.
class SpriteAtlas {
public:
    // Decodes an image file (the platform's PNG decoder).
    using ImageLoader = std::function<bool(const std::string& path, ImagePixels& out)>;

    // Loads folder/indexName and its pages, creating one texture per page; false (error
    // set) when the index or a page cannot be read. Replaces anything loaded before.
    bool Load(const std::string& folder, IRenderDevice& device, const ImageLoader& loadImage,
              std::string* error = nullptr, const std::string& indexName = "sprites.json");
    // Builds the sprites of an index over already created page textures (index order).
    void Build(const AtlasIndex& index, const std::vector<TextureId>& pageTextures);
    // Destroys the page textures created by Load and forgets every sprite.
    void Release(IRenderDevice& device);

    // The sprite named name ("icons/star"), or null.
    const Sprite* Find(std::string_view name) const;
    std::size_t Count() const { return _sprites.size(); }

private:
    std::unordered_map<std::string, Sprite> _sprites;
    std::vector<TextureId> _ownedTextures;
};

} // namespace sk::engine
