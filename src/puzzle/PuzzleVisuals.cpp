/*
 * Turns the meshes, materials and sizes of a PuzzleLook into scene objects. The builders hang
 * fixed parts under the object they are given, and some hand back the pieces that gameplay code
 * drives later, such as the spool body whose material Roller swaps. StitchTemplate differs: it
 * creates nothing at once but returns a recipe for later objects. No builder looks for parts
 * already there, so a second call on one object adds a second set.
 */
#include "puzzle/PuzzleVisuals.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/ChestCounterVisual.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/PuzzleLook.h"

namespace sk {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

// A child of `parent` drawing `mesh` with the shared `material`.
GameObject& AddPart(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                    const std::shared_ptr<Material>& material, const glm::vec3& position,
                    const glm::vec3& eulerDegrees = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f))
{
    // The part is parented from the start, so the pose below is local and the parent's own scale
    // stretches it.
    GameObject& part = parent.Scene().CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalEulerAngles(eulerDegrees);
    part.transform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(material);
    return part;
}

// Lathe meshes run along y; spools lie along x with their first colour at -x.
const glm::vec3 kAlongX{0.0f, 0.0f, -90.0f};

} // namespace

SpoolVisual BuildSpoolVisual(GameObject& spool, const PuzzleLook& look)
{
    SpoolVisual visual;
    visual.body = AddPart(spool, "SpoolBody", look.spoolBody, look.enableToPickMaterial, glm::vec3(0.0f), kAlongX)
                      .GetComponent<MeshRenderer>();
    visual.yarn = AddPart(spool, "SpoolYarn", look.spoolYarn, look.yarnMaterial, glm::vec3(0.0f), kAlongX)
                      .GetComponent<MeshRenderer>();
    // Roller::Awake looks up a child named "Sleeve" when it was given no sleeve, so this name has
    // to stay in step with that lookup.
    visual.sleeve = &AddPart(spool, "Sleeve", look.sleeve, look.sleeveMaterial, glm::vec3(0.0f), kAlongX);
    return visual;
}

void BuildStandVisual(GameObject& stand, const PuzzleLook& look)
{
    // The posts stand 0.12 beyond the spool's ends: a spool 2 long gives half = 1.12, so they sit
    // at x = -1.12 and 1.12.
    const float half = look.spoolLength * 0.5f + 0.12f;
    AddPart(stand, "StandBase", look.standBase, look.standMaterial, {0.0f, -1.16f, 0.0f});
    AddPart(stand, "StandPostLeft", look.standPost, look.standMaterial, {-half, -0.55f, 0.0f});
    AddPart(stand, "StandPostRight", look.standPost, look.standMaterial, {half, -0.55f, 0.0f});
}

void BuildWallVisual(GameObject& wall, const PuzzleLook& look)
{
    AddPart(wall, "Shelf", look.shelf, look.shelfMaterial, glm::vec3(0.0f));
    // A hair under the board's bottom face, so the underside reads as the same board in shade.
    GameObject& underside = AddPart(wall, "ShelfUnderside", look.shelfUnderside, look.shelfUndersideMaterial,
                                    {0.0f, -0.51f, 0.0f}, {90.0f, 0.0f, 0.0f});
    underside.GetComponent<MeshRenderer>()->castShadows = false;
}

ChestCounterVisual& BuildChestVisual(GameObject& chest, const PuzzleLook& look)
{
    AddPart(chest, "ChestBody", look.chestBody, look.chestMaterial, glm::vec3(0.0f));
    AddPart(chest, "ChestLid", look.chestLid, look.chestLidMaterial, {0.0f, 0.62f, 0.0f});
    AddPart(chest, "ChestBadge", look.chestBadge, look.badgeMaterial, {0.0f, 0.02f, -0.66f}, {90.0f, 0.0f, 0.0f});
    GameObject& counter = chest.Scene().CreateObject("ChestCounter", &chest.transform());
    // Same height as the badge but 0.06 further along -z, which keeps the counter off the badge's
    // own plane.
    counter.transform().SetLocalPosition({0.0f, 0.02f, -0.72f});
    auto& visual = counter.AddComponent<ChestCounterVisual>();
    visual.Build(look);
    return visual;
}

CylinderBetweenPoints& BuildThreadVisual(GameObject& thread, const PuzzleLook& look)
{
    // The renderer gets no mesh here. The component keeps a pointer to it, through which Roller
    // switches the thread on when knitting starts.
    auto& renderer = thread.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(look.threadMaterial);
    renderer.castShadows = false;
    auto& cylinder = thread.AddComponent<CylinderBetweenPoints>();
    cylinder.meshRenderer = &renderer;
    cylinder.radius = look.threadRadius;
    return cylinder;
}

engine::Template StitchTemplate(const PuzzleLook& look, const KnitAnimation::Settings& animation)
{
    engine::Template stitch;
    stitch.name = "Knit";
    // The closure below holds its own shared pointers, so the template stays usable after `look`
    // is gone.
    const std::shared_ptr<Mesh> mesh = look.stitch;
    const std::shared_ptr<Material> material = look.stitchMaterial;
    stitch.With<MeshRenderer>([mesh, material](MeshRenderer& renderer) {
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(material);
        renderer.castShadows = false;
    });
    // Captured by value, so later changes to the caller's settings do not reach stitches made from
    // this template.
    stitch.components.push_back([animation](GameObject& object) { object.AddComponent<KnitAnimation>(animation); });
    stitch.With<Knit>();
    return stitch;
}

} // namespace sk
