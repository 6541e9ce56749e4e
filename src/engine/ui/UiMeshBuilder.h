#pragma once

#include "engine/render/RenderDevice.h"

#include <glm/mat4x4.hpp>

namespace sk::engine {

// Appends UI geometry to a batch: graphics add vertices in their local rect space;
// the builder maps them to framebuffer pixels and merges consecutive geometry with
// the same texture, scissor and effect into one draw command.
class UiMeshBuilder {
public:
    UiMeshBuilder(UiBatch& batch, float scaleFactor, float screenHeight);

    // Per element, before its graphics add geometry.
    void SetTransform(const glm::mat4& localToCanvas) { _localToCanvas = localToCanvas; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // Clip rectangle in screen pixels (min x, min y, max x, max y), or none.
    void SetClip(bool clipped, const glm::vec4& clip);
    // Texture and effect of the geometry that follows.
    void SetMaterial(TextureId texture, uint32_t effect = UiEffects::Plain, const glm::vec4& params = glm::vec4(0.0f));

    // An axis-aligned local rectangle with texture coordinates uv = (u0, v0) at the
    // top-left and (u1, v1) at the bottom-right.
    void AddRect(glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color);
    // One vertex in local space; returns its index for AddTriangle.
    uint32_t AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    // Whether geometry would be clipped away entirely (an empty clip rectangle).
    bool ClippedAway() const { return _clipped && (_scissor.z <= 0 || _scissor.w <= 0); }
    float ScaleFactor() const { return _scale; }

private:
    void EnsureCommand();

    UiBatch& _batch;
    float _scale;
    float _screenHeight;
    glm::mat4 _localToCanvas{1.0f};
    float _alpha = 1.0f;
    bool _clipped = false;
    glm::ivec4 _scissor{0, 0, -1, -1};
    TextureId _texture = 0;
    uint32_t _effect = UiEffects::Plain;
    glm::vec4 _params{0.0f};
};

} // namespace sk::engine
