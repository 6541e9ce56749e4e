/*
 * Turns local-space geometry into framebuffer vertices, indices and draw commands in a shared
 * batch. Transform, alpha, clip and material are current state that geometry picks up as it is
 * added, so they have to be set first. Triangles extend the last command or open a new one.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <cmath>

namespace sk::engine {

UiMeshBuilder::UiMeshBuilder(UiBatch& batch, float scaleFactor, float screenHeight)
    : _batch(batch), _scale(scaleFactor), _screenHeight(screenHeight) {}

void UiMeshBuilder::SetClip(bool clipped, const glm::vec4& clip) {
    _clipped = clipped;
    if (!clipped) {
        // Negative size means no scissor; a real clip never goes below zero.
        _scissor = {0, 0, -1, -1};
        return;
    }
    // Rounds outward so partly covered pixels stay, and flips y: at screen height 100, clip y 10.5
    // to 30 becomes rows 70 to 90.
    const int x0 = static_cast<int>(std::floor(clip.x)), x1 = static_cast<int>(std::ceil(clip.z));
    const int y0 = static_cast<int>(std::floor(_screenHeight - clip.w)), y1 = static_cast<int>(std::ceil(_screenHeight - clip.y));
    _scissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiMeshBuilder::SetMaterial(TextureId texture, uint32_t effect, const glm::vec4& params) {
    _texture = texture;
    _effect = effect;
    _params = params;
}

void UiMeshBuilder::EnsureCommand() {
    if (!_batch.commands.empty()) {
        const UiDrawCommand& last = _batch.commands.back();
        // The indices must also continue the command's range, or its count would cover indices
        // that belong elsewhere.
        if (last.texture == _texture && last.scissor == _scissor && last.effect == _effect && last.effectParams == _params &&
            last.firstIndex + last.indexCount == _batch.indices.size()) {
            return;
        }
    }
    _batch.commands.push_back({_texture, static_cast<uint32_t>(_batch.indices.size()), 0, _scissor, _effect, _params});
}

uint32_t UiMeshBuilder::AddVertex(glm::vec2 local, glm::vec2 uv, const glm::vec4& color) {
    const glm::vec4 canvas = _localToCanvas * glm::vec4(local, 0.0f, 1.0f);
    // Flips y to run down: scale 2 and height 1920 take canvas (100, 200) to (200, 1520).
    const glm::vec2 framebuffer{canvas.x * _scale, _screenHeight - canvas.y * _scale};
    _batch.vertices.push_back({framebuffer, uv, {color.r, color.g, color.b, color.a * _alpha}});
    return static_cast<uint32_t>(_batch.vertices.size() - 1);
}

void UiMeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Must come before the insert, because a new command takes the current index count as its
    // start.
    EnsureCommand();
    _batch.indices.insert(_batch.indices.end(), {a, b, c});
    _batch.commands.back().indexCount += 3;
}

void UiMeshBuilder::AddRect(glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color) {
    if (max.x <= min.x || max.y <= min.y) return;
    const uint32_t bl = AddVertex({min.x, min.y}, {uv.x, uv.w}, color);
    const uint32_t tl = AddVertex({min.x, max.y}, {uv.x, uv.y}, color);
    const uint32_t tr = AddVertex({max.x, max.y}, {uv.z, uv.y}, color);
    const uint32_t br = AddVertex({max.x, min.y}, {uv.z, uv.w}, color);
    AddTriangle(bl, tl, tr);
    AddTriangle(bl, tr, br);
}

} // namespace sk::engine
