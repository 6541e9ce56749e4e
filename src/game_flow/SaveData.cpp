#include "game_flow/SaveData.h"

#include <utility>

namespace sk {

engine::ListenerId SaveData::AddOnCreated(std::function<void(SaveData*)> listener) {
    return OnCreated.Add(std::move(listener));
}

bool SaveData::RemoveOnCreated(engine::ListenerId id) { return OnCreated.Remove(id); }

void SaveData::Save() { OnDestroyed.Raise(this); }

void SaveData::Awake() { OnCreated.Raise(this); }

void SaveData::OnDestroy() { OnDestroyed.Raise(this); }

} // namespace sk
