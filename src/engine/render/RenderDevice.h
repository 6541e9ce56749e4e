#pragma once

#include "engine/render/FrameSubmission.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sk::engine {

// Handle of a texture created by a render device; 0 means none (sampled as plain white).
using TextureId = uint32_t;

// One vertex of the screen-space UI. Position in framebuffer pixels with the origin at the
// top-left corner; colour is straight (not premultiplied) RGBA, multiplied with the texture.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Named UI effects for UiDrawCommand::effect.
struct UiEffects {
    // Texture times vertex colour.
    static constexpr uint32_t Plain = 0;
    // A bright diagonal band sweeping across the drawn shapes. effectParams: x = band centre
    // along the sweep axis in framebuffer pixels (measured as px.x + px.y * w), y = band
    // width in pixels, z = added brightness at the band centre (0..1), w = slope of the band.
    static constexpr uint32_t Shine = 1;
    // Desaturates the colour. effectParams.x = amount (0 = unchanged, 1 = grey).
    static constexpr uint32_t Grayscale = 2;
};

// A run of indices drawn with one texture, scissor and effect.
struct UiDrawCommand {
    TextureId texture;
    uint32_t firstIndex;
    uint32_t indexCount;
    glm::ivec4 scissor;   // x, y, w, h in top-left framebuffer pixels; w < 0 = no scissor
    uint32_t effect;      // one of UiEffects
    glm::vec4 effectParams;
};

// The UI of one frame: triangles in screen space, drawn in command order after the 3D scene
// with straight-alpha blending (src * a + dst * (1 - a)).
struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Empties the batch, keeping its capacity; called at the start of each UI frame.
    void Clear();
};

// The drawing back end: the OpenGL device on a real window, the null device headless.
class IRenderDevice {
public:
    virtual ~IRenderDevice() = default;
    // Creates an RGBA8 texture (rgba may be null for an uninitialised one); returns its id, or 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool linearFilter, bool mipmaps) = 0;
    // Replaces a rectangle of a texture (top-left origin, tightly packed RGBA8).
    virtual void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba) = 0;
    // Frees a texture; unknown ids and 0 are ignored.
    virtual void DestroyTexture(TextureId id) = 0;
    // Draws one frame: background, 3D scene, then the UI batch on top; presents nothing.
    virtual void RenderFrame(const FrameSubmission& frame) = 0;
    // Copies the last rendered frame as RGBA8, top row first; false when not supported.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Draw calls issued (or, for the null device, that would be issued) by the last RenderFrame.
    virtual int DrawCallsLastFrame() const = 0;
};

} // namespace sk::engine
