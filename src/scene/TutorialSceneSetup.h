#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the tutorial guidance to the game scene (after the puzzle's objects): the pointing
// hand, the sentence box on its own canvas, the hand cursor of the handActive switch, and the
// tutorial manager's references (level records, stands, stored flags, the chest's objects).
void AddTutorialObjects(GameSceneBuild& build);

} // namespace sk
