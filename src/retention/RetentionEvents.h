#pragma once

#include "retention/DailyMission.h"

#include <string>

namespace sk::events {

// A mission's stored progress or claim state changed.
struct OnMissionDataUpdated {
    std::string id;
};
// A mission's reward has been claimed.
struct OnMissionCompleted {};
// Progress was reported for every mission of this type.
struct OnMissionProgress {
    DailyMission::MissionType type;
};
// The daily missions were reset by their timer.
struct OnDailyMissionsReset {};
// The rating prompt asks for the platform's in-app review.
struct OnStartReview {};

}  // namespace sk::events
