#pragma once

#include <cstdint>
#include <functional>

namespace sk::engine {
class Harness;
class Scene;
}

namespace sk::platform {
class INotifications;
}

namespace sk {

class PlayerPrefKeys;

// Registers the retention features' harness pieces. Dump sections: `missions` (id,
// percent, completed), `mainMissionClaimed`, `loginDay`, `loginReady`, `wheelFree`,
// `wheelAngle`, `notifications` (the scheduled ones: id, title, fireTime) and
// `reviewChecked`. Script command: `clock +SECONDS` / `clock -SECONDS`, which moves the
// game's view of the device clock through moveClock.
void RegisterRetentionHarness(engine::Harness& harness, engine::Scene& scene, PlayerPrefKeys& prefs,
                              const platform::INotifications& notifications,
                              std::function<void(std::int64_t seconds)> moveClock);

} // namespace sk
