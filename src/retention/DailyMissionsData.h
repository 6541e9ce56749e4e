#pragma once

#include "retention/DailyMission.h"

#include <vector>

namespace sk {

// The authored daily missions (data/retention/daily_missions.json).
struct DailyMissionsData {
    // Hours from one reset of the list to the next.
    float hoursBetweenDailyMissionsResets = 20.0f;
    // Reward for having claimed every mission.
    DailyMission::MissionReward mainReward;
    std::vector<DailyMission> missions;
};

} // namespace sk
