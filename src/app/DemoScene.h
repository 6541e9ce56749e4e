#pragma once

#include "app/FrameProducer.h"
#include "engine/render/RenderDevice.h"

#include <glm/vec4.hpp>

namespace sk::engine {
class GameObject;
class Harness;
}  // namespace sk::engine

namespace sk {

class DemoButton;

// The demo scene (`--demo`, and the default until the game scene is in): a panel
// with a button that counts clicks, for checking the window, input, rendering and
// the harness end to end. Dump section "demo": the button's name, rect (reference
// units, x y w h from the top-left) and click count.
class DemoScene final : public FrameProducer {
public:
    // Colours the end-to-end test looks for.
    static constexpr glm::vec4 kPanelColor{0.98f, 0.95f, 0.88f, 1.0f};
    static constexpr glm::vec4 kButtonColor{0.93f, 0.42f, 0.16f, 1.0f};
    static constexpr glm::vec4 kButtonPressedColor{0.70f, 0.28f, 0.08f, 1.0f};

    // Creates the scene's objects and registers its dump section.
    void Build(engine::Scene& scene, engine::Harness& harness);

    void BuildFrame(engine::Scene& scene, glm::ivec2 framebuffer, engine::FrameSubmission& frame) override;

private:
    engine::GameObject* _panel = nullptr;
    DemoButton* _panelFace = nullptr;
    DemoButton* _button = nullptr;
    engine::UiBatch _ui;
};

}  // namespace sk
