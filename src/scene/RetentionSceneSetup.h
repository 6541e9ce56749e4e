#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the retention features: the notification manager, the main menu's three buttons,
// the daily missions, login calendar and wheel panels, the rating prompt and its review
// bridge, and the mission progress reporter. Runs after the economy's stage: its panels go
// into the menu screen between the bottom bar and the status bar, so rewards fly over them.
void AddRetentionObjects(GameSceneBuild& build);

} // namespace sk
