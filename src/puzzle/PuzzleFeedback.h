#pragma once

#include <functional>

namespace sk {

// Sounds the puzzle asks for.
enum class PuzzleSound { SelectRoller, RefuseRoller, RollerDestroy, KnitLoopStart, KnitLoopStop };

// Where the puzzle's sound requests and haptic pulses go; the scene builder wires them (an
// unwired entry is silent).
struct PuzzleFeedback {
    std::function<void(PuzzleSound)> sound;
    // A light-impact pulse (the player's vibration setting applies).
    std::function<void()> lightImpact;

    void Play(PuzzleSound s) const {
        if (sound) sound(s);
    }
    void LightImpact() const {
        if (lightImpact) lightImpact();
    }
};

} // namespace sk
