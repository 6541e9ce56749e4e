#pragma once

#include "engine/core/Component.h"
#include "leaderboard/LeaderboardData.h"

namespace sk {

// Keeps the scene's rival pools for as long as the rows that point at them.
class LeaderboardDataHolder : public engine::Component {
public:
    LeaderboardData data;
};

} // namespace sk
