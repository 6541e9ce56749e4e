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
    // Owned by a SpriteAtlas; null draws a flat colour. Its size is the image's layout size.
    LayoutSetting<const Sprite*> sprite{this, nullptr};
    LayoutSetting<ImageType> type{this, ImageType::Simple};
    DrawSetting<FillMethod> fillMethod{this, FillMethod::Horizontal};
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    DrawSetting<int> fillOrigin{this, 0};
    DrawSetting<float> fillAmount{this, 1.0f};    // 0..1
    DrawSetting<bool> fillClockwise{this, true};  // Radial360 direction
    DrawSetting<bool> fillCenter{this, true};     // Sliced: draw the middle cell
    DrawSetting<bool> preserveAspect{this, false};  // Simple and Filled: fit the sprite's aspect inside the rect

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
