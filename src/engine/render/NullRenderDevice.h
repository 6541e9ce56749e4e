#pragma once

#include "engine/render/RenderDevice.h"

#include <unordered_map>

namespace sk::engine {

// A render device without a GPU for headless runs, tests and tools. Textures get ids and
// sizes; frames are checked and the draw calls the OpenGL device would make are counted.
class NullRenderDevice final : public IRenderDevice {
public:
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool linearFilter, bool mipmaps) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void RenderFrame(const FrameSubmission& frame) override;
    // Always false: there are no pixels.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int DrawCallsLastFrame() const override { return _drawCalls; }

    // Live textures and the size of one (false when unknown).
    size_t TextureCount() const { return _textures.size(); }
    bool TextureSize(TextureId id, int& width, int& height) const;
    // Instances drawn by the last frame (opaque and transparent items).
    int InstancesLastFrame() const { return _instances; }
    // RenderFrame calls so far.
    int FramesRendered() const { return _frames; }
    // UpdateTexture calls that named an unknown texture or a rectangle outside it.
    int RejectedUpdates() const { return _rejectedUpdates; }

private:
    struct TextureInfo {
        int width;
        int height;
    };
    std::unordered_map<TextureId, TextureInfo> _textures;
    TextureId _nextTexture = 1;
    int _drawCalls = 0;
    int _instances = 0;
    int _frames = 0;
    int _rejectedUpdates = 0;
};

} // namespace sk::engine
