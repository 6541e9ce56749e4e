/*
 * Stands in for a drawing back end by keeping books instead of drawing. Creating, updating and
 * destroying textures works on a table of sizes, against which update rectangles are checked;
 * pixel data is ignored. RenderFrame walks a submission and replaces the totals that the
 * last-frame getters return.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Mesh.h"

namespace sk::engine {

TextureId NullRenderDevice::CreateTexture(int width, int height, const uint8_t*, bool, bool)
{
    if (width <= 0 || height <= 0) return 0;
    // Ids count up from 1 and a destroyed id is not handed out again, which leaves 0 free to mean
    // failure.
    const TextureId id = _nextTexture++;
    _textures[id] = {width, height};
    return id;
}

void NullRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t*)
{
    const auto it = _textures.find(id);
    // A rectangle may touch the edge: in a texture 64 wide, x 32 with width 32 passes and x 33 is
    // counted as rejected.
    if (it == _textures.end() || x < 0 || y < 0 || width < 0 || height < 0 ||
        x + width > it->second.width || y + height > it->second.height)
        ++_rejectedUpdates;
}

void NullRenderDevice::DestroyTexture(TextureId id)
{
    _textures.erase(id);
}

bool NullRenderDevice::TextureSize(TextureId id, int& width, int& height) const
{
    const auto it = _textures.find(id);
    if (it == _textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

void NullRenderDevice::RenderFrame(const FrameSubmission& frame)
{
    ++_frames;
    int calls = frame.background == BackgroundMode::Gradient ? 1 : 0;
    int instances = 0;
    const auto drawable = [&](const DrawItem& item) {
        return item.mesh != nullptr && !item.mesh->indices.empty() && item.instanceCount > 0 &&
               static_cast<size_t>(item.firstInstance) + item.instanceCount <= frame.instances.size();
    };
    for (const DrawItem& item : frame.opaqueItems) {
        if (!drawable(item)) continue;
        ++calls;
        // The shadow pass draws the item a second time, but its instances are counted once.
        if (frame.shadows.mode != ShadowMode::Off && item.castShadows) ++calls;
        instances += static_cast<int>(item.instanceCount);
    }
    for (const DrawItem& item : frame.transparentItems) {
        if (!drawable(item)) continue;
        ++calls;
        instances += static_cast<int>(item.instanceCount);
    }
    // Sprites are drawn in runs of one texture.
    for (size_t i = 0; i < frame.sprites.size(); ++i)
        if (i == 0 || frame.sprites[i].texture != frame.sprites[i - 1].texture) ++calls;
    if (!frame.particles.empty()) ++calls;
    if (frame.ui != nullptr)
        for (const UiDrawCommand& cmd : frame.ui->commands)
            if (cmd.indexCount > 0) ++calls;
    _drawCalls = calls;
    _instances = instances;
}

bool NullRenderDevice::ReadPixels(std::vector<uint8_t>&, int&, int&)
{
    return false;
}

} // namespace sk::engine
