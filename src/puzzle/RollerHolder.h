#pragma once

#include "levels/LevelStand.h"

#include <memory>

namespace sk::engine {
class Material;
class Transform;
}

namespace sk {

class BoxDebug;
class ParticleColor;
class Roller;
class RollerColor;

// A stand carrying one spool. Level loading fills the inherited record fields (colours,
// isWild, startWithoutSleeve) and the spool's enableToPick; on its first frame the stand
// joins the roller manager's list, paints its spool and listens for taps.
class RollerHolder : public LevelStand {
public:
    // The rainbow material a rainbow stand's spool wears (a copy is given to its colours).
    std::shared_ptr<engine::Material> rainbowMaterial;
    // Seconds of the sleeve's "unwrap" clip (added to the stand's animator on its first frame).
    float unwrapTime = 0.3f;

    // Copies a record entry onto the stand (as the level builder does).
    void Setup(const RollerHolderData& data) { ApplyRecord(data); }

    // SelectRollerEvent listener: hands the tap to its own spool.
    void SelectedRollerEvents(Roller* roller);
    // The spool is done: level-end check, tutorial checks, then the stand's object goes.
    void DestroyObject();
    // One cover test now (the authoring tools' check).
    void SetEnableState();

    Roller* GetRoller() const { return _roller; }
    RollerColor* GetRollerColor() const { return _rollerColor; }
    BoxDebug* GetBoxDebug() const { return _boxDebug; }
    engine::Transform& GetTransform() const { return *_transform; }

    // The spool's enableToPick; the sleeve follows the spool.
    void SetEnableToPick(bool enableToPick) override;
    bool EnableToPick() const override;
    bool HasSleeve() const override;

    // Finds its parts; Start registers, paints and listens; OnDestroy leaves the lists.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddUnwrapClip();

    Roller* _roller = nullptr;
    RollerColor* _rollerColor = nullptr;
    BoxDebug* _boxDebug = nullptr;
    ParticleColor* _firstParticleColor = nullptr;
    ParticleColor* _secondParticleColor = nullptr;
    engine::Transform* _transform = nullptr;
    bool _pendingEnableToPick = false;
};

} // namespace sk
