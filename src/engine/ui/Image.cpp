/*
 * Builds the geometry of a sprite or flat colour inside the element's rect. Populate sets the
 * material, optionally shrinks the box to the sprite's aspect, then hands over to a plain quad, a
 * nine-slice grid, a cropped quad or a radial fan according to the type and fill method. Local y
 * grows upwards while v grows downwards, so each path pairs the top of the box with the smaller v.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMeshBuilder.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sk::engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at angle a (radians) leaves the unit square
// [-1, 1]^2: angles are even in the square, as the fill is even around the rect.
glm::vec2 SquarePoint(float a) {
    const glm::vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives the corner (1, 1), 0 degrees gives (1, 0).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

} // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    const glm::vec2 size = sprite->Size();
    Rect().SetSizeWithCurrentAnchors(0, size.x);
    Rect().SetSizeWithCurrentAnchors(1, size.y);
}

float Image::LayoutValue(LayoutSize kind, int axis) {
    if (kind == LayoutSize::Flexible) return -1.0f;
    if (!sprite) return 0.0f;
    if (kind == LayoutSize::Min) {
        // A sliced image needs room for its two opposite borders, converted to local units:
        // borders of 12 and 12 at 2 pixels per unit give 12. Other types may shrink to nothing.
        if (type != ImageType::Sliced) return 0.0f;
        return axis == 0 ? (sprite->border.x + sprite->border.z) / sprite->pixelsPerUnit
                         : (sprite->border.y + sprite->border.w) / sprite->pixelsPerUnit;
    }
    return sprite->Size()[axis];
}

void Image::Populate(UiMeshBuilder& b) {
    const UiRect r = Rect().Rect();
    glm::vec2 min = r.min, max = r.Max();
    const glm::vec4 color = DrawColor();
    const glm::vec4 uv = sprite ? sprite->Uv() : glm::vec4(0, 0, 1, 1);
    b.SetMaterial(sprite ? sprite->texture : 0, effect, effectParams);

    // The height tests guard the two divisions below.
    if (preserveAspect && sprite && type != ImageType::Sliced && sprite->rect.w > 0 && r.size.y > 0) {
        const float spriteAspect = sprite->rect.z / sprite->rect.w;
        glm::vec2 size = r.size;
        // The side that is too long is cut down: a 2:1 sprite in a 300 x 100 rect becomes 200 x
        // 100, and with a pivot of 0.5 it starts 50 from the left.
        if (size.x / size.y > spriteAspect) size.x = size.y * spriteAspect;
        else size.y = size.x / spriteAspect;
        // Keep the pivot's place, as the rect's pivot anchors the picture.
        const glm::vec2 pivot = Rect().Pivot();
        min = r.min + (r.size - size) * pivot;
        max = min + size;
    }

    switch (type) {
    case ImageType::Simple:
        b.AddRect(min, max, uv, color);
        break;
    case ImageType::Sliced:
        if (sprite && sprite->HasBorder()) AddSliced(b, min, max, color);
        else b.AddRect(min, max, uv, color);
        break;
    case ImageType::Filled:
        if (fillMethod == FillMethod::Radial360) AddRadial(b, min, max, uv, color);
        else AddSimple(b, min, max, uv, color);
        break;
    }
}

void Image::AddSimple(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color) {
    const float amount = std::clamp(fillAmount.Value(), 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    glm::vec2 lo = min, hi = max;
    glm::vec4 t = uv;
    if (fillMethod == FillMethod::Horizontal) {
        // The box and its texture range are cut by the same fraction, so the picture is uncovered
        // rather than squeezed: amount 0.25 of a 200 wide box draws 50 units with the first
        // quarter of the texture.
        const float w = (max.x - min.x) * amount, du = (uv.z - uv.x) * amount;
        if (fillOrigin == 1) {
            lo.x = max.x - w;
            t.x = uv.z - du;
        } else {
            hi.x = min.x + w;
            t.z = uv.x + du;
        }
    } else {
        const float h = (max.y - min.y) * amount, dv = (uv.w - uv.y) * amount;
        if (fillOrigin == 1) {  // from the top: v grows downwards from v0
            lo.y = max.y - h;
            t.w = uv.y + dv;
        } else {
            hi.y = min.y + h;
            // Filling from the bottom keeps the bottom edge's v and moves the top one towards it.
            t.y = uv.w - dv;
        }
    }
    b.AddRect(lo, hi, t, color);
}

void Image::AddSliced(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    const Sprite& s = *sprite;
    // Borders in local units; shrunk evenly when the rect is smaller than both together.
    glm::vec4 border = s.border / s.pixelsPerUnit;  // left, top, right, bottom
    const glm::vec2 size = max - min;
    // Borders of 30 and 30 in a 40 wide box are scaled by 2/3 to 20 each, so the columns meet
    // without overlapping. The second test avoids dividing by zero.
    const float sx = border.x + border.z > size.x && border.x + border.z > 0 ? size.x / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > size.y && border.y + border.w > 0 ? size.y / (border.y + border.w) : 1.0f;
    border.x *= sx;
    border.z *= sx;
    border.y *= sy;
    border.w *= sy;

    const glm::vec4 uv = s.Uv();
    const float xs[4] = {min.x, min.x + border.x, max.x - border.z, max.x};
    const float ys[4] = {max.y, max.y - border.y, min.y + border.w, min.y};  // top to bottom
    // Texture cuts use the unscaled border in texture pixels, so shrunken corners still show their
    // whole picture.
    const float us[4] = {uv.x, uv.x + s.border.x / s.textureSize.x, uv.z - s.border.z / s.textureSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + s.border.y / s.textureSize.y, uv.w - s.border.w / s.textureSize.y, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // AddRect takes the lower-left corner first, and ys runs downwards, hence row + 1
            // before row.
            b.AddRect({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}, {us[col], vs[row], us[col + 1], vs[row + 1]}, color);
        }
    }
}

void Image::AddRadial(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color) {
    const float amount = std::clamp(fillAmount.Value(), 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        b.AddRect(min, max, uv, color);
        return;
    }
    const float startAngles[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = startAngles[std::clamp(fillOrigin.Value(), 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative: half a fill from the top
    // runs from pi/2 to -pi/2.
    const float sweep = amount * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
    const glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    auto vertex = [&](glm::vec2 square) {
        const glm::vec2 local = center + square * half;
        const glm::vec2 f = (square + 1.0f) * 0.5f;  // 0..1 across the rect, y up
        return b.AddVertex(local, {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y}, color);
    };
    // The rect's edge between two corners is straight, so the fan needs only the start,
    // the corners passed and the end.
    std::vector<float> angles{start};
    const float end = start + sweep;
    // Corners lie at odd multiples of pi/4. Start is between -pi/2 and pi and the sweep is under a
    // full turn, so angles stay within -2.5 pi and 3 pi, which this range of k covers. The strict
    // comparisons skip a corner equal to the start or end, which would add an empty triangle.
    for (int k = -8; k <= 8; ++k) {
        const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
        if ((sweep > 0 && corner > start && corner < end) || (sweep < 0 && corner < start && corner > end)) {
            angles.push_back(corner);
        }
    }
    // Corners were gathered in rising order, but a clockwise sweep meets them falling. The start
    // stays first.
    std::sort(angles.begin() + 1, angles.end(), [&](float x, float y) { return sweep > 0 ? x < y : x > y; });
    angles.push_back(end);
    const uint32_t c = vertex({0.0f, 0.0f});
    uint32_t previous = vertex(SquarePoint(angles[0]));
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const uint32_t next = vertex(SquarePoint(angles[i]));
        // Swapping the two outer vertices keeps the same winding for both directions.
        if (fillClockwise) b.AddTriangle(c, next, previous);
        else b.AddTriangle(c, previous, next);
        previous = next;
    }
}

} // namespace sk::engine
