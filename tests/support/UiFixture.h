#pragma once

#include "engine/core/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/FakeFontRasterizer.h"

#include <array>
#include <string>

namespace sk::test {

// A scene with a screen, a root canvas "Canvas" over the monospace fake font, an
// event system, and helpers to place rects and drive the pointer.
class UiFixture {
public:
    explicit UiFixture(int width = 1080, int height = 1920) {
        scene.input().SetScreen(width, height, 160.0f);
        root = &engine::RectTransform::Create(scene, "Canvas");
        canvas = &root->gameObject().AddComponent<engine::Canvas>();
        canvas->fontAtlas = &atlas;
        canvas->defaultFont = fonts.font;
        events = &scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A rect under parent (the canvas root when null).
    engine::RectTransform& Rect(const std::string& name, engine::RectTransform* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
        engine::RectTransform& r = engine::RectTransform::Create(scene, name, parent ? parent : root);
        r.Set(anchorMin, anchorMax, pivot, position, size);
        return r;
    }
    // A centred rect with an Image (a raycast target).
    engine::RectTransform& Box(const std::string& name, engine::RectTransform* parent, glm::vec2 position, glm::vec2 size) {
        engine::RectTransform& r = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        r.gameObject().AddComponent<engine::Image>();
        return r;
    }
    // Canvas-space min and max corner of a rect.
    static std::array<glm::vec2, 2> Bounds(engine::RectTransform& r) {
        const auto c = r.CanvasCorners();
        glm::vec2 lo = c[0], hi = c[0];
        for (const auto& p : c) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo, hi};
    }

    void Frame(float dt = 1.0f / 60.0f) { scene.Step(dt); }
    void Press(glm::vec2 screen) {
        scene.input().BeginTouch(0, screen);
        Frame();
    }
    void Move(glm::vec2 screen) {
        scene.input().MoveTouch(0, screen);
        Frame();
    }
    void Release(glm::vec2 screen) {
        scene.input().EndTouch(0, screen);
        Frame();
    }
    void Tap(glm::vec2 screen) {
        Press(screen);
        Release(screen);
    }
    // Screen point at the centre of a rect.
    static glm::vec2 Center(engine::RectTransform& r) { return r.ScreenBounds().Center(); }

    engine::Scene scene;
    FakeFontRasterizer fonts;
    engine::GlyphAtlas atlas{fonts};
    engine::RectTransform* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

} // namespace sk::test
