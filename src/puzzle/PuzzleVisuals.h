#pragma once

#include "engine/core/Template.h"
#include "puzzle/KnitAnimation.h"

namespace sk::engine {
class GameObject;
class MeshRenderer;
} // namespace sk::engine

namespace sk {

struct PuzzleLook;
class ChestCounterVisual;
class CylinderBetweenPoints;

// The parts of a spool's visual that its components drive.
struct SpoolVisual {
    engine::MeshRenderer* body = nullptr;   // Roller's spool body (free / covered material)
    engine::MeshRenderer* yarn = nullptr;   // RollerColor's renderer (yarn material template)
    engine::GameObject* sleeve = nullptr;   // Roller's sleeve object, shown while covered
};

// Adds the spool's look as children of `spool` (centred on it, lying along x): flanged body,
// wound yarn with the yarn template material (no colours yet) and the sleeve (shown).
SpoolVisual BuildSpoolVisual(engine::GameObject& spool, const PuzzleLook& look);
// Adds the cradle a spool rests in, under the stand's position.
void BuildStandVisual(engine::GameObject& stand, const PuzzleLook& look);
// Adds the shelf board of a wall: a unit box child, so the wall's own scale sizes it, and its
// underside in the board's shaded colour.
void BuildWallVisual(engine::GameObject& wall, const PuzzleLook& look);
// Adds the sewing chest (box, lid, badge) and its charge counter; returns the counter.
ChestCounterVisual& BuildChestVisual(engine::GameObject& chest, const PuzzleLook& look);
// Adds the thread's renderer and component to `thread`; returns the component.
CylinderBetweenPoints& BuildThreadVisual(engine::GameObject& thread, const PuzzleLook& look);
// The stitch template for the knit pool: V loop mesh, stitch material, Knit, KnitAnimation.
engine::Template StitchTemplate(const PuzzleLook& look, const KnitAnimation::Settings& animation);

} // namespace sk
