#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the palette holder, filled from the authored palette.
void AddPaletteObjects(GameSceneBuild& build);

} // namespace sk
