/*
 * Simulates a burst of UI images on the CPU. Awake builds a fixed pool of hidden images, Play
 * gives each one a random launch, and Update steps them through Advance until the lifetime is
 * over. _pieces and _images run in parallel: index i in one belongs to index i in the other.
 * Replaying reuses the pool, so nothing is created after Awake.
 */
#include "screens/UiConfetti.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

void UiConfetti::Awake() {
    auto* emitter = GetComponent<engine::RectTransform>();
    for (int i = 0; i < count; ++i) {
        engine::RectTransform& rect = engine::RectTransform::Create(scene(), "Confetti", emitter);
        rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, pieceSize);
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        // Keeps flying pieces from catching presses meant for the UI under them.
        image.raycastTarget = false;
        image.sprite = sprite;
        rect.gameObject().SetActive(false);
        _images.push_back(&image);
    }
    _pieces.resize(_images.size());
}

void UiConfetti::Play() {
    engine::Random& rng = random();
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Piece& p = _pieces[i];
        const float a = glm::radians(rng.Range(angle.x, angle.y));
        const float s = rng.Range(speed.x, speed.y);
        p.position = {0.0f, 0.0f};
        p.velocity = {std::cos(a) * s, std::sin(a) * s};
        p.rotation = rng.Range(0.0f, 360.0f);
        p.angularVelocity = rng.Range(-spin, spin);
        p.color = colors.empty() ? glm::vec4(1.0f)
                                 : colors[static_cast<std::size_t>(rng.Range(0, static_cast<int>(colors.size())))];
        // Taken again on each launch, so a sprite set after Awake is used too.
        _images[i]->sprite = sprite;
        _images[i]->gameObject().SetActive(true);
    }
    _age = 0.0f;
    _playing = !_pieces.empty();
    // A zero step puts the pieces at the emitter's centre in full colour at once, instead of where
    // the last burst left them.
    Advance(0.0f);
}

void UiConfetti::Update() {
    if (_playing) Advance(time().deltaTime);
}

void UiConfetti::Advance(float dt) {
    _age += dt;
    const bool done = _age >= lifetime;
    // Full colour for the first half of the life, then a fade to nothing.
    const float fade = std::clamp((lifetime - _age) / (lifetime * 0.5f), 0.0f, 1.0f);
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        Piece& p = _pieces[i];
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        engine::Image& image = *_images[i];
        if (done) {
            image.gameObject().SetActive(false);
            continue;
        }
        image.Rect().SetAnchoredPosition(p.position);
        image.transform().SetLocalRotation(glm::angleAxis(glm::radians(p.rotation), glm::vec3(0.0f, 0.0f, 1.0f)));
        image.color = {p.color.r, p.color.g, p.color.b, p.color.a * fade};
    }
    if (done) _playing = false;
}

} // namespace sk
