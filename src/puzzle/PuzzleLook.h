#pragma once

#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {
class Material;
class Mesh;
} // namespace sk::engine

namespace sk {

// The puzzle's shared meshes and materials, built once from data/config/look.json. Every
// stand, spool, stitch and shelf shares these meshes (so the renderer instances them); the
// materials are templates that the components copy where they need their own.
struct PuzzleLook {
    // Where things sit in a level's frame (camera height 0); the scene builder reads these.
    struct Layout {
        glm::vec3 knittingSpot{3.0f, 15.2f, -1.5f};   // rollerMoveTarget
        glm::vec3 gridOrigin{-3.4f, 15.6f, 1.0f};     // origin of the knit grid (place 0)
        // The sewing chest sits nearer the camera than the stack, above every shelf (deep
        // shelves of tall levels reach 14 units toward the camera) and clear of the lines of
        // sight to the bottom spools; it follows the camera, so it stays in its corner.
        glm::vec3 chestPosition{1.55f, 2.15f, -13.0f};
        float chestScale = 0.5f;
        float chestTurn = 0.0f;  // degrees about y; 0 faces the camera
        // The "more below" chevrons of a tall level, beside the chest; size and bob in world
        // units, the bob's period in seconds.
        std::vector<glm::vec3> belowHintMarks{{2.3f, 0.6f, -9.0f}, {-2.3f, 0.6f, -9.0f}};
        float belowHintSize = 0.7f;
        float belowHintBob = 0.15f;
        float belowHintBobPeriod = 1.0f;
        std::string belowHintSprite = "fx/more_below";
        glm::vec3 chestStartPoint{1.55f, 2.6f, -13.0f};
        glm::vec3 chestControlPoint{0.5f, 8.0f, -3.0f};
        glm::vec3 chestEndPoint{3.0f, 15.2f, -1.5f};
        glm::vec3 cameraPosition{0.0f, 5.5f, -21.0f};  // the game camera, camera height 0
        glm::vec3 cameraLookAt{0.0f, 7.0f, 0.0f};
        float cameraFieldOfView = 54.0f;              // vertical, degrees
    };

    // The chest's charge counter: seven-segment digits (ChestCounterVisual). World units in
    // the badge's frame; x is the viewer's right.
    struct ChestDigits {
        glm::vec2 size{0.22f, 0.4f};              // a digit's box: its segments lie on the edges and across the middle
        glm::vec3 segmentSize{0.06f, 0.2f, 0.03f};  // one upright segment's box
        float spacing = 0.16f;                     // between the centres of two digits
        float oneShift = -0.06f;                   // a one moves this far so it stands in the middle of its place
        glm::vec2 flagPosition{0.05f, 0.16f};      // the slanted flag at the top of a one
        float flagTilt = -50.0f;                   // degrees
        float flagLength = 0.55f;                  // of a segment's length
    };

    // The look tool's own camera lens, sky and light (the game's come from config/scene.json;
    // the tool's camera pose is the layout's).
    struct Tool {
        float nearClipPlane = 1.0f;
        float farClipPlane = 80.0f;
        glm::vec4 skyTop{0.80f, 0.88f, 1.0f, 1.0f};     // the camera's background gradient
        glm::vec4 skyBottom{1.0f, 0.91f, 0.93f, 1.0f};
        glm::vec3 lightPosition{0.0f, 20.0f, -10.0f};
        glm::vec3 lightDirection{0.35f, -0.85f, 0.45f};  // not normalised; never zero
        float shadowStrength = 0.35f;                    // 0 to 1
    };

    Layout layout;
    ChestDigits chestDigits;
    Tool tool;
    // A shelf deeper than deepShelfFrom (the deep floors of tall levels) is drawn only
    // deepShelfVisualDepth deep along the stack, so overhead it reads as a shelf edge, never a
    // slab across the view; its collider keeps the whole depth. World units.
    float deepShelfFrom = 3.5f;
    float deepShelfVisualDepth = 1.2f;

    // Meshes (local space, y up; spools lie along x).
    std::shared_ptr<engine::Mesh> spoolBody;   // flanges and core
    std::shared_ptr<engine::Mesh> spoolYarn;   // the wound yarn, v from the left flange to the right
    std::shared_ptr<engine::Mesh> sleeve;      // the cover of a spool that is not free
    std::shared_ptr<engine::Mesh> standBase;   // the cradle a spool rests in
    std::shared_ptr<engine::Mesh> standPost;
    std::shared_ptr<engine::Mesh> shelf;       // unit box with soft edges, scaled by the wall
    std::shared_ptr<engine::Mesh> shelfUnderside;  // unit quad facing +z, turned to face down
    std::shared_ptr<engine::Mesh> stitch;      // a knitted V loop
    std::shared_ptr<engine::Mesh> chestBody;
    std::shared_ptr<engine::Mesh> chestLid;
    std::shared_ptr<engine::Mesh> chestBadge;
    std::shared_ptr<engine::Mesh> digitSegment;

    // Materials.
    std::shared_ptr<engine::Material> yarnMaterial;           // "Yarn": RollerColor's template
    std::shared_ptr<engine::Material> rainbowMaterial;        // spools of rainbow stands
    std::shared_ptr<engine::Material> rainbowStitchMaterial;  // stitches of a rainbow spool
    std::shared_ptr<engine::Material> enableToPickMaterial;   // spool body, free
    std::shared_ptr<engine::Material> disableToPickMaterial;  // spool body, covered
    std::shared_ptr<engine::Material> sleeveMaterial;
    std::shared_ptr<engine::Material> stitchMaterial;         // "YarnSingle": the stitch template
    std::shared_ptr<engine::Material> threadMaterial;         // "YarnSingle": the thread
    std::shared_ptr<engine::Material> standMaterial;
    std::shared_ptr<engine::Material> shelfMaterial;
    // Unlit: the light never reaches a shelf's underside, which tall levels show overhead.
    std::shared_ptr<engine::Material> shelfUndersideMaterial;
    std::shared_ptr<engine::Material> chestMaterial;
    std::shared_ptr<engine::Material> chestLidMaterial;
    std::shared_ptr<engine::Material> badgeMaterial;
    std::shared_ptr<engine::Material> digitMaterial;

    // Sizes the visuals and the colliders agree on.
    float spoolLength = 2.2f;     // along x
    float spoolRadius = 0.78f;    // flange radius
    float threadRadius = 0.035f;

    // Reads and validates a look file (colours RGBA 0..1, positive sizes).
    static DataResult<PuzzleLook> Load(const std::filesystem::path& path);
    static DataResult<PuzzleLook> Parse(std::string_view text, const std::string& file);
    // The look with its built-in values (what look.json tunes).
    static PuzzleLook Default();
};

} // namespace sk
