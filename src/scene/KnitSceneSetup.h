#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the knitting half of the puzzle to the game scene: the stitch pool, the knit grid and
// its moving parent, the yarn thread and the camera mover on the camera rig (the grid follows
// the camera down). In the resolve step it gives the grid its collaborators (the pool, also
// handed to the gameplay controller, the chain, the palette, the colour-blind setting's
// owner) and the camera mover its hooks.
// Runs after the camera and puzzle stages.
void AddKnitObjects(GameSceneBuild& build);

} // namespace sk
