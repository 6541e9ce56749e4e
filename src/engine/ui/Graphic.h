#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSetting.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace sk::engine {

class Canvas;
class RectTransform;
class UiMeshBuilder;

// Sizes a layout group reads from an element (see LayoutUtility); negative = no opinion.
enum class LayoutSize { Min, Preferred, Flexible };

// Base of the drawn UI elements (Image, Text). Draws into its RectTransform's rect
// with colour × tint × the canvas groups' alpha; tint belongs to selectables
// (press and disabled colours), colour to the element's owner. What it draws is
// set through UiSettings, so a change redraws (or lays out) its canvas.
class Graphic : public Component {
public:
    template <class T>
    using DrawSetting = UiSetting<T, UiChange::Draw>;
    template <class T>
    using LayoutSetting = UiSetting<T, UiChange::Layout>;

    DrawSetting<glm::vec4> color{this, glm::vec4(1.0f)};
    bool raycastTarget = true;    // can be hit by the pointer (not drawn)
    DrawSetting<uint32_t> effect{this, 0u};  // UiEffects id (shine sweep, grayscale)
    DrawSetting<glm::vec4> effectParams{this, glm::vec4(0.0f)};
    DrawSetting<glm::vec4> tint{this, glm::vec4(1.0f)};  // set by a Selectable for its state

    void Awake() override;
    // A graphic's layout sizes count in its parent's layout while it is enabled.
    void OnEnable() override;
    void OnDisable() override;

    RectTransform& Rect() const;
    // Replaces the colour's alpha alone (fades).
    void SetAlpha(float a) {
        glm::vec4 c = color;
        c.a = a;
        color = c;
    }
    // Colour with tint applied.
    glm::vec4 DrawColor() const { return color.Value() * tint.Value(); }

    // Before the atlas sync: work that may add glyphs (text layout). Called every frame.
    virtual void PrepareLayout(Canvas&) {}
    // Adds the element's geometry in local rect space.
    virtual void Populate(UiMeshBuilder& builder) = 0;
    // The element's own size for layouts along axis (0 = x, 1 = y); negative = none.
    virtual float LayoutValue(LayoutSize, int) { return -1.0f; }
    // Whether a local point hits the element (inside its rect by default).
    virtual bool HitTest(glm::vec2 localPoint) const;
    // Local box holding everything Populate draws (the rect by default); used to skip
    // elements clipped away entirely.
    virtual UiRect DrawBounds() const;

protected:
    RectTransform* _rect = nullptr;
};

} // namespace sk::engine
