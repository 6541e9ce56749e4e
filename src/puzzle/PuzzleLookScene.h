#pragma once

#include "levels/ColorTypes.h"
#include "puzzle/PuzzleVisuals.h"

#include <glm/vec3.hpp>

#include <vector>

namespace sk::engine {
class Camera;
class GameObject;
class Scene;
} // namespace sk::engine

namespace sk {

class ChestCounterVisual;
class CylinderBetweenPoints;
class Knit;
class KnitPlacementManager;
class KnitPlacementParent;
class KnitPool;
class Palette;
struct KnitConfig;
struct LevelData;
struct PuzzleLook;

// A level's look without the game's rules, for the look tool and the benchmarks: the stands,
// spools, shelves and chest of a record, the knit grid with its pool and the 85 start
// stitches, the thread, a spool at the knitting spot, the game camera and the light. The
// look, config, palette and record must outlive the scene.
class PuzzleLookScene {
public:
    PuzzleLookScene(engine::Scene& scene, const PuzzleLook& look, const KnitConfig& config, const Palette& palette,
                    LevelData& level, int screenWidth, int screenHeight);

    // Knits one stitch the way the knitting routine does: the grid's next place, the colour's
    // main and shadow colours (or the rainbow material), the pop, the thread to the stitch.
    Knit* KnitStitch(ColorTypes color, bool rainbow = false);
    // Starts the panel over as a level load does: every stitch back to the pool, then the
    // start stitches.
    void StartNewPanel();
    // Moves the thread's spool end to helix point i around the knitting spool.
    void SetThreadStart(int i);
    // Shows how much of the knitting spool has been used up ("_AlphaOffset").
    void SetKnittingProgress(float alphaOffset);

    KnitPlacementManager& Grid() const { return *_grid; }
    KnitPool& Pool() const { return *_pool; }
    CylinderBetweenPoints& Thread() const { return *_thread; }
    engine::Camera& Camera() const { return *_camera; }
    ChestCounterVisual& Counter() const { return *_counter; }
    const std::vector<SpoolVisual>& Spools() const { return _spools; }

private:
    engine::Scene& _scene;
    const PuzzleLook& _look;
    const KnitConfig& _config;
    const Palette& _palette;
    KnitPlacementManager* _grid = nullptr;
    KnitPlacementParent* _parent = nullptr;
    KnitPool* _pool = nullptr;
    CylinderBetweenPoints* _thread = nullptr;
    engine::Camera* _camera = nullptr;
    ChestCounterVisual* _counter = nullptr;
    SpoolVisual _knitting;
    glm::vec3 _knittingSpot{0.0f};
    std::vector<SpoolVisual> _spools;
};

} // namespace sk
