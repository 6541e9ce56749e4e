/*
 * Lets a script press UI elements by name and read back what is on screen. RegisterScreenHarness
 * hands the harness one command and three dump sections as lambdas that hold the scene by
 * reference, so the scene must outlive their use. Each works on the scene as it is when called.
 */
#include "screens/ScreenHarness.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiQuery.h"
#include "screens/UIPanel.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

// A finger of its own, so a script's held press is not moved.
constexpr int kTapFinger = 7;

// Cuts a path to the part after its last slash: "Menu/Top/Play" gives "Play", and a name without a
// slash comes back whole.
std::string LastName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void RegisterScreenHarness(engine::Harness& harness, engine::Scene& scene) {
    harness.AddCommand(
        "tap-ui", {engine::CommandArg::Word("NAME")}, [&scene](const engine::ParsedArgs& args) -> std::string {
            const std::string& name = args.Text(0);
            engine::GameObject* object = scene.Find(name);
            // A returned text tells why the tap was not made; the empty string at the end means it
            // was sent.
            if (!object || !object->ActiveInHierarchy()) return "no visible UI element named '" + name + "'";
            auto* rect = object->GetComponent<engine::RectTransform>();
            if (!rect) return "'" + name + "' is not a UI element";
            // Brings the rects up to date first, so the tap lands where the element is now, even
            // if it was moved or shown since the last frame.
            engine::UiFrame::UpdateLayouts(scene);
            const glm::vec2 point = engine::UiQuery::ScreenCenterOf(*rect);
            // Down and up before the next frame: the event system sees a press and a release
            // over the element in that frame, which is a click.
            scene.input().BeginTouch(kTapFinger, point);
            scene.input().EndTouch(kTapFinger, point);
            return {};
        });

    harness.AddDumpSection("panels", [&scene](nlohmann::json& out) {
        // Set to an array first, so that with no panel shown the section is an empty list and not
        // null.
        out = nlohmann::json::array();
        std::vector<UIPanel*> panels;
        scene.FindObjectsOfType(panels, true);
        for (UIPanel* panel : panels) {
            // Both tests are needed: a panel can count as shown while a parent object is inactive.
            if (panel->IsShown() && panel->gameObject().ActiveInHierarchy()) out.push_back(panel->gameObject().Name());
        }
    });
    harness.AddDumpSection("buttons", [&scene](nlohmann::json& out) {
        out = nlohmann::json::array();
        engine::UiFrame::UpdateLayouts(scene);
        for (const engine::UiButtonInfo& b : engine::UiQuery::VisibleButtons(scene)) {
            out.push_back({{"name", LastName(b.path)},
                           {"rect", {b.rect.x, b.rect.y, b.rect.z, b.rect.w}},
                           {"interactable", b.interactable}});
        }
    });
    harness.AddDumpSection("texts", [&scene](nlohmann::json& out) {
        out = nlohmann::json::array();
        engine::UiFrame::UpdateLayouts(scene);
        for (const engine::UiTextInfo& t : engine::UiQuery::VisibleTexts(scene)) {
            if (!t.text.empty()) out.push_back({{"name", LastName(t.path)}, {"text", t.text}});
        }
    });
}

} // namespace sk
