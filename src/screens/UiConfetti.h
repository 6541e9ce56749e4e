#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace sk::engine {
class Image;
class RectTransform;
struct Sprite;
}

namespace sk {

// A burst of confetti drawn in the UI: pieces shoot out of the emitter's rect at random
// angles, spin, fall under gravity and fade. Play restarts the burst. An emitter scaled
// -1 along x mirrors its burst.
class UiConfetti : public engine::Component {
public:
    int count = 40;
    float lifetime = 2.4f;         // seconds until a piece has faded out
    glm::vec2 speed{900.0f, 1500.0f};   // launch speed range, reference units per second
    glm::vec2 angle{60.0f, 85.0f};      // launch angle range, degrees from the +x axis
    float gravity = 1600.0f;            // reference units per second squared, downwards
    float spin = 540.0f;                // maximum turn, degrees per second
    glm::vec2 pieceSize{28.0f, 16.0f};
    std::vector<glm::vec4> colors{{1.0f, 1.0f, 1.0f, 1.0f}};
    const engine::Sprite* sprite = nullptr;  // null draws plain rectangles

    // Launches every piece again from the emitter.
    void Play();
    // Whether pieces are still in flight.
    bool IsPlaying() const { return _playing; }
    // The pieces' images (made when created), for the art binding and tests.
    const std::vector<engine::Image*>& Pieces() const { return _images; }

    // Lifecycle: Awake makes the pieces (hidden); Update moves them while playing.
    void Awake() override;
    void Update() override;

private:
    void Advance(float dt);

    struct Piece {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        glm::vec4 color{1.0f};
    };

    std::vector<Piece> _pieces;
    std::vector<engine::Image*> _images;
    float _age = 0.0f;
    bool _playing = false;
};

} // namespace sk
