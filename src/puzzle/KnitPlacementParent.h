#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/tween/AnimationCurve.h"

#include <glm/vec3.hpp>

namespace sk {

class Knit;
class KnitPlacementManager;

// The moving parent of the knitted panel: slides down one row whenever a new row begins,
// drops the whole panel away when the sewing chest releases a stand, and returns every
// stitch to the pool when it resets. The slide runs in Update on game time with an OutQuad
// ease (no tween objects, so knitting allocates nothing); the drop is a tween.
class KnitPlacementParent : public engine::Component {
public:
    // Authored values (data/config/knit.json, "parent").
    struct Settings {
        float moveDownDuration = 0.25f;  // seconds of the one-row slide
        engine::AnimationCurve moveDownAC = engine::AnimationCurve::EaseInOut();  // ease of the drop
        float moveDownTime = 0.6f;       // seconds of the drop
        float dropDistance = 10.0f;      // world units the panel falls when the chest releases a stand
    };

    KnitPlacementParent() = default;
    explicit KnitPlacementParent(Settings settings) : _settings(std::move(settings)) {}

    // The grid that lays the stitches; set by the scene builder (its pool takes the stitches back).
    KnitPlacementManager* knitPlacementManager = nullptr;

    // Caches the transform and its local position (_initialPos); connects SpawnRollerEvent.
    void Awake() override;
    // Advances the running slide.
    void Update() override;

    // Stops the running slide or drop (not completed) and slides the world height to targetY
    // in moveDownDuration seconds, eased OutQuad. The target is held relative to this object's
    // parent, so the slide ends at the same place on the grid however the grid moves meanwhile.
    void MoveDown(float targetY);
    // Whether a slide is running.
    bool IsSliding() const { return _sliding; }
    engine::Transform& GetTransform() const { return *_transform; }
    float GetMoveDownTime() const { return _settings.moveDownTime; }
    // SpawnRollerEvent: drops the panel by dropDistance, then ResetPosition.
    void SpawnRollerEvents();
    // Every child stitch, last child first, back to the pool; local position back to _initialPos.
    void ResetPosition();
    // Lays one start stitch through the grid's PlaceKnit (the thread stays where it is); the
    // stitch is handed out through spawnedKnit (null without a pool or a spare).
    void SpawnKnitsAtStart(Knit*& spawnedKnit);
    // Level load step (the gameplay controller, before the grid lays the start stitches):
    // ResetPosition.
    void LoadEvents();

    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Transform* _transform = nullptr;
    glm::vec3 _initialPos{0.0f};
    bool _sliding = false;
    float _slideElapsed = 0.0f;
    glm::vec3 _slideFrom{0.0f};  // local positions
    glm::vec3 _slideTo{0.0f};
};

} // namespace sk
