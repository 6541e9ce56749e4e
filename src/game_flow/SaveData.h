#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <functional>

namespace sk {

class SaveFieldVisitor;

// Base of every component kept in the save file. It is loaded when created and written
// when destroyed or when it calls Save(). Saved fields are the ones VisitSavedFields lists,
// each under the key (scene-object name + field name); a public field that must stay out
// of the file (NotSaved) is simply not listed. A subclass lists its base's fields by calling
// the base's VisitSavedFields first.
class SaveData : public engine::Component {
public:
    int Rank() const override { return -500; }

    // Raised with the component when it is destroyed and on Save().
    inline static engine::CallbackList<SaveData*> OnDestroyed;
    // Listeners of creation (the save manager's load).
    static engine::ListenerId AddOnCreated(std::function<void(SaveData*)> listener);
    static bool RemoveOnCreated(engine::ListenerId id);

    // Lists every saved field.
    virtual void VisitSavedFields(SaveFieldVisitor& visitor) = 0;

    // Writes the component now, without destroying it.
    void Save();

    // Lifecycle: Awake raises OnCreated (so the fields are loaded before the subclass's own
    // set-up, which calls this first); OnDestroy raises OnDestroyed.
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::CallbackList<SaveData*> OnCreated;
};

} // namespace sk
