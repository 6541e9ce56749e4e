#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace sk::engine {

using TextureId = uint32_t;

// A picture for UI images: a rectangle of a texture (usually an atlas page), optional
// nine-slice borders and the texture pixels per canvas unit.
struct Sprite {
    std::string name;
    TextureId texture = 0;         // 0 = plain white
    glm::vec2 textureSize{1.0f};   // size of the whole texture, pixels
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in texture pixels, top-left origin
    glm::vec4 border{0.0f};        // nine-slice borders left, top, right, bottom in texture pixels
    float pixelsPerUnit = 1.0f;

    // Texture coordinates of the rectangle: u0, v0 (top-left), u1, v1 (bottom-right).
    glm::vec4 Uv() const {
        return {rect.x / textureSize.x, rect.y / textureSize.y, (rect.x + rect.z) / textureSize.x,
                (rect.y + rect.w) / textureSize.y};
    }
    // Natural size in canvas units.
    glm::vec2 Size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    // Whether any nine-slice border is set.
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

} // namespace sk::engine
