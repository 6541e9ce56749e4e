#pragma once

#include <string>
#include <vector>

namespace sk::engine {
struct Sprite;
}

namespace sk {

// The pools rivals are drawn from. Sprite entries may be null when no atlas is loaded
// (headless runs); the lists keep their authored lengths.
struct LeaderboardData {
    std::vector<const engine::Sprite*> countryFlags;
    // Icons that look like real players' pictures.
    std::vector<const engine::Sprite*> playerIcons;
    // Avatar icons; also the icons the player can choose from.
    std::vector<const engine::Sprite*> playerFakeIcons;
    // rankIcons[r - 1] is the badge of rank r; higher ranks show as numbers.
    std::vector<const engine::Sprite*> rankIcons;
    // Rival names, shown as written.
    std::vector<std::string> names;
};

} // namespace sk
