#pragma once

#include "engine/core/Component.h"
#include "levels/ColorTypes.h"
#include "levels/RollerHolderData.h"

namespace sk {

// The part of a stand that level loading fills from a record entry. Every stand template's
// root carries one (the puzzle's stand derives from it); loading finds stands by it. The
// fields are set right after the copy is made, before the stand's first frame, where the
// stand takes its colours and materials.
class LevelStand : public engine::Component {
public:
    ColorTypes firstColorType = ColorTypes::Blue;
    ColorTypes secondColorType = ColorTypes::Blue;
    bool isWild = false;
    bool startWithoutSleeve = false;

    // Copies the entry's colours and flags (the spool's enableToPick through SetEnableToPick).
    void ApplyRecord(const RollerHolderData& data);

    // The spool's enableToPick; a stand with a spool hands it on.
    virtual void SetEnableToPick(bool enableToPick) { _enableToPick = enableToPick; }
    virtual bool EnableToPick() const { return _enableToPick; }
    // Whether the spool is covered by its sleeve now: by default a covered spool that does
    // not start without one.
    virtual bool HasSleeve() const { return !EnableToPick() && !startWithoutSleeve; }

private:
    bool _enableToPick = false;
};

} // namespace sk
