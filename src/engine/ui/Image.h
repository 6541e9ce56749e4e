#pragma once

#include "engine/ui/Graphic.h"

namespace sk::engine {

struct Sprite;

// How an Image fills its rect.
enum class ImageType { Simple, Sliced, Filled };
// How a Filled image grows with fillAmount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour when there is none) drawn into the rect: stretched,
// nine-sliced by the sprite's borders, or partly filled.
class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;  // owned by a SpriteAtlas; null draws a flat colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;    // 0..1
    bool fillClockwise = true;  // Radial360 direction
    bool fillCenter = true;     // Sliced: draw the middle cell
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect

    // Sizes the rect to the sprite's natural size.
    void SetNativeSize();

    void Populate(UiMeshBuilder& builder) override;
    float LayoutValue(LayoutSize kind, int axis) override;

private:
    void AddSimple(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color);
    void AddSliced(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void AddRadial(UiMeshBuilder& b, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const glm::vec4& color);
};

} // namespace sk::engine
