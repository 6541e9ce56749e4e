#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the knitting half of the puzzle to the game scene: the stitch pool, the knit grid and
// its moving parent, the yarn thread and the camera mover on the camera rig (the grid follows
// the camera down). In the resolve step it wires the grid's links (the pool through the
// gameplay controller, the level record, the chain, the palette) and the camera mover's hooks.
// Runs after the camera and puzzle stages.
void AddKnitObjects(GameSceneBuild& build);

} // namespace sk
