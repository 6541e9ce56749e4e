/*
 * Turns the mouse state into clicks on a rectangle and appends that rectangle as a coloured quad
 * to a UI batch. Update and Emit share the pressed flag: Update sets it on a press and clears it
 * on the release, and Emit picks the colour by it. The hit test runs in reference units and the
 * drawing in scaled pixels, so both go through a ReferenceLayout.
 */
#include "app/DemoButton.h"

#include "app/ReferenceLayout.h"
#include "engine/core/Input.h"
#include "engine/render/RenderDevice.h"

namespace sk {

bool DemoButton::Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

void DemoButton::Update() {
    engine::Input& in = input();
    const ReferenceLayout layout({static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())});
    const bool inside = Contains(layout.FromScreen(in.MousePosition()));
    // The press alone decides whether a click can follow, so sliding in with the button held does
    // not count. It is handled before the release, so both may fall in one frame.
    if (in.GetMouseButtonDown(0)) _pressed = inside;
    if (in.GetMouseButtonUp(0)) {
        if (_pressed && inside) {
            // Counted before the callback, so onClick already sees the new Clicks().
            ++_clicks;
            if (onClick) onClick();
        }
        _pressed = false;
    }
}

void DemoButton::Emit(engine::UiBatch& batch, const ReferenceLayout& layout) const {
    // Screen pixels are bottom-up; the UI batch is top-down.
    const glm::vec2 s = layout.Scale();
    const glm::vec2 a = min * s;
    const glm::vec2 b = (min + size) * s;
    const glm::vec4 c = _pressed ? pressedColor : color;
    // Indices count from the start of the batch: with 8 vertices already there, the second
    // triangle is 8, 10, 11.
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.push_back({{a.x, a.y}, {0, 0}, c});
    batch.vertices.push_back({{b.x, a.y}, {1, 0}, c});
    batch.vertices.push_back({{b.x, b.y}, {1, 1}, c});
    batch.vertices.push_back({{a.x, b.y}, {0, 1}, c});
    const auto firstIndex = static_cast<std::uint32_t>(batch.indices.size());
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(first + i);
    // Consecutive plain quads share one command.
    if (!batch.commands.empty()) {
        engine::UiDrawCommand& last = batch.commands.back();
        // The last command must end exactly where these indices begin, because a command covers
        // one unbroken range.
        if (last.texture == 0 && last.effect == engine::UiEffects::Plain && last.scissor.z < 0 &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += 6;
            return;
        }
    }
    batch.commands.push_back({0, firstIndex, 6, glm::ivec4(0, 0, -1, -1), engine::UiEffects::Plain, glm::vec4(0.0f)});
}

}  // namespace sk
