#pragma once

#include "engine/core/Component.h"

namespace sk {

class SaveFieldVisitor;

// Base of every component kept in the save file. It is loaded when created and written
// when destroyed or when it calls Save(), by the save manager of its scene (nothing
// happens in a scene without one). Saved fields are the ones VisitSavedFields lists,
// each under the key (scene-object name + field name); a public field that must stay out
// of the file (NotSaved) is simply not listed. A subclass lists its base's fields by calling
// the base's VisitSavedFields first.
class SaveData : public engine::Component {
public:
    int Rank() const override { return -500; }

    // Lists every saved field.
    virtual void VisitSavedFields(SaveFieldVisitor& visitor) = 0;

    // Writes the component now, without destroying it.
    void Save();

    // Lifecycle: Awake loads the fields (before the subclass's own set-up, which calls this
    // first); OnDestroy writes them.
    void Awake() override;
    void OnDestroy() override;
};

} // namespace sk
