#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
class Animator;
class GameObject;
class Image;
class Transform;
} // namespace sk::engine

namespace sk {

// A timing gadget: a pointer swings back and forth while the game runs in slow motion, and a
// tap stops it and grades how close to upright it stopped, from 1 (far off) to 3 (perfect).
// A perfect tap plays the "Welldone" state and flashes the shine.
class AccuracyWidget : public engine::Component {
public:
    // The grade of each tap: 1, 2 or 3.
    engine::CallbackList<int> OnWidgetStop;

    engine::GameObject* parent = nullptr;     // shown only while the widget is in use
    engine::Transform* pivot = nullptr;       // the pointer; turns about its z axis
    engine::Image* shine = nullptr;           // flashes on a perfect tap
    engine::Animator* wellDoneAnim = nullptr; // holds the state "Welldone"
    float duration = 1.0f;                    // real seconds of one swing, end to end
    glm::vec2 rotationRange{-60.0f, 60.0f};   // start and end angle, degrees
    bool isPerfectShineActive = true;
    float widgetTimeScale = 0.01f;            // the game's speed while the widget runs

    // Shows the widget, slows the game down and starts the swing.
    void StartWidget();
    // Stops the swing; one real second later the game's speed is back to 1 and the widget hides.
    void StopWidget();
    // The tap handler (position and time unused): stops the widget and reports the grade,
    // only while it waits for a tap.
    void OnTouch(const glm::vec3& position, float timestamp);
    // Grades the pointer's angle now: beyond 40 degrees from upright 1, beyond 15 degrees 2,
    // else 3 (playing the well-done state and the shine).
    int GetResult();

    // Waiting for a tap.
    bool IsActive() const { return _isActive; }
    // The pointer's deviation from upright, 0..180 degrees.
    float Deviation() const;

    // Before the first frame: the pointer at its start angle and the widget hidden.
    void Start() override;
    // Gives the game its normal speed back when the widget goes while it has it slowed.
    void OnDestroy() override;

private:
    void FlashShine();

    engine::Tween _rotateTween;
    engine::Sequence _shineSequence;
    bool _isActive = false;
    bool _slowed = false;  // the game runs at widgetTimeScale because of this widget
};

} // namespace sk
