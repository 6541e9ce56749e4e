#include "app/DemoScene.h"

#include "app/DemoButton.h"
#include "app/ReferenceLayout.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"

#include <nlohmann/json.hpp>

namespace sk {

void DemoScene::Build(engine::Scene& scene, engine::Harness& harness) {
    engine::GameObject& canvas = scene.CreateObject("DemoCanvas");
    _panel = &scene.CreateObject("Panel", &canvas.transform());
    // The panel is a button nobody listens to: it only draws.
    _panelFace = &_panel->AddComponent<DemoButton>();
    _panelFace->min = {90.0f, 520.0f};
    _panelFace->size = {900.0f, 880.0f};
    _panelFace->color = _panelFace->pressedColor = kPanelColor;

    engine::GameObject& button = scene.CreateObject("Button", &_panel->transform());
    _button = &button.AddComponent<DemoButton>();
    _button->min = {290.0f, 980.0f};
    _button->size = {500.0f, 200.0f};
    _button->color = kButtonColor;
    _button->pressedColor = kButtonPressedColor;

    harness.AddDumpSection("demo", [this](nlohmann::json& out) {
        out["button"] = {{"name", "Button"},
                         {"rect", {_button->min.x, _button->min.y, _button->size.x, _button->size.y}},
                         {"clicks", _button->Clicks()},
                         {"pressed", _button->Pressed()}};
    });
}

void DemoScene::BuildFrame(engine::Scene&, glm::ivec2 framebuffer, engine::FrameSubmission& frame) {
    frame.ClearItems();
    _ui.Clear();
    const ReferenceLayout layout({static_cast<float>(framebuffer.x), static_cast<float>(framebuffer.y)});
    if (_panel && _panel->ActiveInHierarchy()) {
        _panelFace->Emit(_ui, layout);
        _button->Emit(_ui, layout);
    }
    frame.ui = &_ui;
}

}  // namespace sk
