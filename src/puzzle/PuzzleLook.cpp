/*
 * Builds the meshes and materials of the yarn puzzle from a set of tunable numbers. Default uses
 * the built-in numbers, while Load and Parse send a JSON document through Read, which overwrites
 * them section by section and checks their ranges. Both ways meet in Build, which generates the
 * geometry in code and sets the shader values. Build does no checking of its own, so Read calls it
 * only after the whole document has passed.
 */
#include "puzzle/PuzzleLook.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "util/JsonRead.h"

#include <glm/gtc/constants.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sk {

namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;

// The tunable values of look.json, with the built-in defaults.
struct Tuning {
    // layout, chestDigits and tool are copied into the result as they are; most of the values
    // below are used up in making meshes and materials.
    PuzzleLook::Layout layout;
    PuzzleLook::ChestDigits chestDigits;
    PuzzleLook::Tool tool;
    float spoolLength = 2.2f;
    float spoolRadius = 0.78f;
    float threadRadius = 0.035f;
    // Yarn wound on spools, plain or rainbow, uses yarnDensity; knitted stitches use
    // stitchDensity.
    float yarnDensity = 30.0f;
    float stitchDensity = 5.0f;
    float deepShelfFrom = 3.5f;
    float deepShelfVisualDepth = 1.2f;
    glm::vec4 bodyFree{0.98f, 0.93f, 0.84f, 1.0f};
    glm::vec4 bodyCovered{0.80f, 0.78f, 0.84f, 1.0f};
    glm::vec4 sleeve{0.86f, 0.84f, 0.93f, 1.0f};
    glm::vec4 stand{0.93f, 0.74f, 0.56f, 1.0f};
    glm::vec4 shelf{0.98f, 0.86f, 0.72f, 1.0f};
    glm::vec4 shelfUnderside{0.86f, 0.74f, 0.62f, 1.0f};
    glm::vec4 chest{0.91f, 0.45f, 0.52f, 1.0f};
    glm::vec4 chestLid{0.98f, 0.66f, 0.62f, 1.0f};
    glm::vec4 badge{0.99f, 0.97f, 0.92f, 1.0f};
    glm::vec4 digit{0.55f, 0.22f, 0.32f, 1.0f};
    // [smoothness, rim] of the lit materials, and the wound yarn's twist.
    glm::vec2 bodyFreeShading{0.45f, 0.2f};
    // In each of these pairs x is the smoothness and y the rim, the order LitMaterial expects.
    glm::vec2 bodyCoveredShading{0.2f, 0.1f};
    glm::vec2 sleeveShading{0.3f, 0.35f};
    glm::vec2 standShading{0.25f, 0.15f};
    glm::vec2 shelfShading{0.1f, 0.1f};
    glm::vec2 chestShading{0.35f, 0.2f};
    glm::vec2 chestLidShading{0.4f, 0.2f};
    glm::vec2 badgeShading{0.5f, 0.1f};
    glm::vec2 digitShading{0.2f, 0.0f};
    float yarnTwist = 0.35f;
};

// Takes the mesh by value and moves it on, so a freshly built mesh is not copied.
std::shared_ptr<Mesh> Share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// Flange, core, flange along y; repeated points keep the rims crisp.
Mesh SpoolBodyMesh(float length, float radius)
{
    // Each profile point is a distance from the axis and a height. With the default length 2.2, h
    // is 1.1, so the flanges fill 0.98 to 1.1 at both ends; with radius 0.78 the core between them
    // has radius 0.312. The first and last points lie on the axis, which closes the ends.
    const float h = length * 0.5f;
    const float t = 0.12f;           // flange thickness
    const float core = radius * 0.4f;
    // The rim is cut off at a slant over this distance, from radius 0.75 to 0.78 by default.
    const float lip = 0.03f;
    const std::vector<glm::vec2> profile = {
        {0.0f, -h}, {radius - lip, -h}, {radius - lip, -h}, {radius, -h + lip}, {radius, -h + t - lip},
        {radius - lip, -h + t}, {radius - lip, -h + t}, {core, -h + t}, {core, -h + t}, {core, h - t},
        {core, h - t}, {radius - lip, h - t}, {radius - lip, h - t}, {radius, h - t + lip}, {radius, h - lip},
        {radius - lip, h}, {radius - lip, h}, {0.0f, h},
    };
    return MeshBuilder::Lathe(profile, 40);
}

// The wound yarn between the flanges, slightly bulged. Its v runs from one flange to the
// other, so the yarn shader's halves and erasing follow the spool's length.
Mesh SpoolYarnMesh(float length, float radius)
{
    // 0.125 is slightly more than the flange thickness of 0.12 in SpoolBodyMesh, which leaves a
    // gap of 0.005 so that yarn and flange faces do not coincide. Change the two together. The
    // extra 0.01 on the core radius does the same for the core.
    const float h = length * 0.5f - 0.125f;
    const float core = radius * 0.4f + 0.01f;
    const float full = radius * 0.86f;
    std::vector<glm::vec2> profile;
    profile.push_back({core, -h});
    for (int i = 0; i <= 20; ++i) {
        const float y = -h + 2.0f * h * static_cast<float>(i) / 20.0f;
        // k runs from -1 at one end to 1 at the other, so the bulge is 0 at both ends and 0.04 in
        // the middle. With radius 0.78 the yarn goes from 0.671 to 0.711 and stays inside the
        // flanges.
        const float k = y / h;
        profile.push_back({full + 0.04f * (1.0f - k * k), y});
    }
    profile.push_back({core, h});
    return MeshBuilder::Lathe(profile, 40);
}

// A closed paper sleeve with rounded ends, a little larger than the spool.
Mesh SleeveMesh(float length, float radius)
{
    // With the default spool, h is 1.15 against the spool's 1.1 and r is 0.84 against its 0.78, so
    // the sleeve encloses the flanges on all sides.
    const float h = length * 0.5f + 0.05f;
    const float r = radius + 0.06f;
    const float round = 0.1f;
    std::vector<glm::vec2> profile = {{0.0f, -h}};
    // A quarter circle in five points, from the flat bottom at radius r - round out to the side at
    // radius r.
    for (int i = 0; i <= 4; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 4.0f;
        profile.push_back({r - round + std::sin(a) * round, -h + round - std::cos(a) * round});
    }
    // The matching quarter circle at the top, from the side back inwards. The straight wall is the
    // stretch between the last point of the first loop and the first point of this one.
    for (int i = 0; i <= 4; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / 4.0f;
        profile.push_back({r - round + std::cos(a) * round, h - round + std::sin(a) * round});
    }
    profile.push_back({0.0f, h});
    return MeshBuilder::Lathe(profile, 40);
}

// One leg of a knitted V: a closed loop (an ellipse) tilted from the vertical.
void AddStitchLeg(Mesh& out, float tilt, float offsetX)
{
    constexpr int kPoints = 12;
    constexpr float kHalfWidth = 0.085f, kHalfHeight = 0.19f, kRadius = 0.05f;
    std::vector<glm::vec3> points;
    const float c = std::cos(tilt), s = std::sin(tilt);
    // Runs to kPoints inclusive, giving 13 points; the last falls on the first, which closes the
    // loop.
    for (int i = 0; i <= kPoints; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kPoints);
        const float x = std::cos(a) * kHalfWidth;
        // Raises the ellipse by 0.1045, so it spans about -0.086 to 0.295. The tilt below turns
        // about the origin, which therefore lies near the loop's lower end, and mainly the top
        // swings out.
        const float y = std::sin(a) * kHalfHeight + kHalfHeight * 0.55f;
        // Bulge toward the viewer in the middle of the loop, like a plump stitch.
        const float z = -0.03f * std::cos(a * 2.0f);
        // Turns the point by tilt, then shifts it sideways and down. A positive tilt moves the top
        // towards negative x.
        points.push_back({x * c - y * s + offsetX, x * s + y * c - 0.08f, z});
    }
    Mesh leg;
    MeshBuilder::Tube(leg, points, kRadius, 7);
    // Must be taken before the positions are appended: the leg's indices count from 0 and have to
    // be moved past the vertices already in out. If out holds n vertices, the leg's index 0
    // becomes n.
    const auto base = static_cast<uint32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), leg.positions.begin(), leg.positions.end());
    out.normals.insert(out.normals.end(), leg.normals.begin(), leg.normals.end());
    out.uvs.insert(out.uvs.end(), leg.uvs.begin(), leg.uvs.end());
    for (uint32_t i : leg.indices) out.indices.push_back(base + i);
}

Mesh StitchMesh()
{
    // The legs have opposite tilts and offsets: the left one leans left and the right one leans
    // right, so they meet at the bottom and form the V.
    Mesh mesh;
    AddStitchLeg(mesh, 0.5f, -0.075f);
    AddStitchLeg(mesh, -0.5f, 0.075f);
    // The legs were written straight into the mesh's arrays, so the change is announced once,
    // after both are in.
    mesh.MarkModified();
    return mesh;
}

// A base plate with two posts holding the spool's axle.
Mesh StandBaseMesh(float length) { return MeshBuilder::Box({length + 0.1f, 0.16f, 1.3f}); }

// The post has a fixed size, whereas the base plate follows the spool: a length of 2.2 gives a
// plate of 2.3.
Mesh StandPostMesh() { return MeshBuilder::Capsule(0.1f, 1.15f, 12, 4); }

// Makes a new material on each call, so changing one part's material leaves the other parts alone.
std::shared_ptr<Material> LitMaterial(const glm::vec4& color, glm::vec2 shading)
{
    auto m = std::make_shared<Material>("Lit");
    m->SetColor("_Color", color);
    m->SetFloat("_Smoothness", shading.x);
    m->SetFloat("_Rim", shading.y);
    return m;
}

// Expects values that are already in range. The meshes and materials are held by shared pointers,
// so copies of the returned look refer to the same ones.
PuzzleLook Build(const Tuning& t)
{
    PuzzleLook look;
    look.layout = t.layout;
    look.chestDigits = t.chestDigits;
    look.tool = t.tool;
    look.spoolLength = t.spoolLength;
    look.spoolRadius = t.spoolRadius;
    look.threadRadius = t.threadRadius;
    look.deepShelfFrom = t.deepShelfFrom;
    look.deepShelfVisualDepth = t.deepShelfVisualDepth;

    look.spoolBody = Share(SpoolBodyMesh(t.spoolLength, t.spoolRadius));
    look.spoolYarn = Share(SpoolYarnMesh(t.spoolLength, t.spoolRadius));
    look.sleeve = Share(SleeveMesh(t.spoolLength, t.spoolRadius));
    look.standBase = Share(StandBaseMesh(t.spoolLength));
    look.standPost = Share(StandPostMesh());
    // The shelf meshes have unit sides; a shelf's real dimensions are not part of them.
    look.shelf = Share(MeshBuilder::Box({1.0f, 1.0f, 1.0f}));
    look.shelfUnderside = Share(MeshBuilder::Quad({1.0f, 1.0f}));
    look.stitch = Share(StitchMesh());
    look.chestBody = Share(MeshBuilder::Box({2.0f, 1.0f, 1.3f}));
    // Larger than the chest body in width and depth, so the lid overhangs it.
    look.chestLid = Share(MeshBuilder::Box({2.12f, 0.3f, 1.42f}));
    look.chestBadge = Share(MeshBuilder::Cylinder(0.42f, 0.08f, 32));
    // All segments share one mesh, so a digit's look is varied by placing segments, not by their
    // shape.
    look.digitSegment = Share(MeshBuilder::Box(t.chestDigits.segmentSize));

    look.yarnMaterial = std::make_shared<Material>("Yarn");
    look.yarnMaterial->SetFloat("_YarnDensity", t.yarnDensity);
    look.yarnMaterial->SetFloat("_YarnTwist", t.yarnTwist);
    // The spool and the stitch need separate rainbow materials because both the density and
    // _HueScale differ, 1 for the spool and 0 for the stitch.
    look.rainbowMaterial = std::make_shared<Material>("Rainbow");
    look.rainbowMaterial->SetFloat("_YarnDensity", t.yarnDensity);
    look.rainbowMaterial->SetFloat("_HueScale", 1.0f);
    look.rainbowStitchMaterial = std::make_shared<Material>("Rainbow");
    look.rainbowStitchMaterial->SetFloat("_YarnDensity", t.stitchDensity);
    look.rainbowStitchMaterial->SetFloat("_HueScale", 0.0f);
    look.enableToPickMaterial = LitMaterial(t.bodyFree, t.bodyFreeShading);
    look.disableToPickMaterial = LitMaterial(t.bodyCovered, t.bodyCoveredShading);
    look.sleeveMaterial = LitMaterial(t.sleeve, t.sleeveShading);
    look.stitchMaterial = std::make_shared<Material>("YarnSingle");
    look.stitchMaterial->SetFloat("_YarnDensity", t.stitchDensity);
    look.stitchMaterial->SetFloat("_YarnTwist", 0.0f);
    // Same kind of material as the stitch, kept apart because the thread's density is 0.
    look.threadMaterial = std::make_shared<Material>("YarnSingle");
    look.threadMaterial->SetFloat("_YarnDensity", 0.0f);
    look.threadMaterial->SetFloat("_YarnTwist", 0.0f);
    look.standMaterial = LitMaterial(t.stand, t.standShading);
    look.shelfMaterial = LitMaterial(t.shelf, t.shelfShading);
    // An unlit material takes a colour only, which is why the underside has no entry among the
    // shading pairs.
    look.shelfUndersideMaterial = std::make_shared<Material>("Unlit");
    look.shelfUndersideMaterial->SetColor("_Color", t.shelfUnderside);
    look.chestMaterial = LitMaterial(t.chest, t.chestShading);
    look.chestLidMaterial = LitMaterial(t.chestLid, t.chestLidShading);
    look.badgeMaterial = LitMaterial(t.badge, t.badgeShading);
    look.digitMaterial = LitMaterial(t.digit, t.digitShading);
    return look;
}

// All four components are checked, alpha included, and 0 and 1 themselves are allowed. A rejected
// colour stays in out, but Read then returns the error and does not build from it.
void ReadColor(const JsonRead& colors, std::string_view key, glm::vec4& out)
{
    const JsonRead field = colors.Field(key);
    if (!field.Read(out)) return;
    if (std::any_of(&out[0], &out[0] + 4, [](float c) { return c < 0.0f || c > 1.0f; }))
        field.Fail("colour components must lie from 0 to 1");
}

// [smoothness, rim], each 0 to 1.
void ReadShading(const JsonRead& shading, std::string_view key, glm::vec2& out)
{
    // Written as a negated "inside the range" test, so a NaN fails as well.
    const JsonRead field = shading.Field(key);
    if (field.Read(out) && !(out.x >= 0.0f && out.x <= 1.0f && out.y >= 0.0f && out.y <= 1.0f))
        field.Fail("smoothness and rim must lie from 0 to 1");
}

// 0 is rejected too; the values read this way include sizes, distances and densities for which 0
// would make no usable result.
void ReadPositive(const JsonRead& sizes, std::string_view key, float& out)
{
    const JsonRead field = sizes.Field(key);
    if (field.Read(out) && !(out > 0.0f)) field.Fail("must be above 0");
}

DataResult<PuzzleLook> Read(const JsonRead::Json& document, const std::string& file)
{
    const JsonRead root(document, file);
    // Starts from the built-in defaults, and the sections below overwrite them.
    Tuning t;
    const JsonRead layout = root.Field("layout");
    layout.ReadField("knittingSpot", t.layout.knittingSpot);
    layout.ReadField("gridOrigin", t.layout.gridOrigin);
    layout.ReadField("chestPosition", t.layout.chestPosition);
    ReadPositive(layout, "chestScale", t.layout.chestScale);
    layout.ReadField("chestTurn", t.layout.chestTurn);
    layout.ReadField("belowHintMarks", t.layout.belowHintMarks);
    ReadPositive(layout, "belowHintSize", t.layout.belowHintSize);
    layout.ReadField("belowHintBob", t.layout.belowHintBob);
    ReadPositive(layout, "belowHintBobPeriod", t.layout.belowHintBobPeriod);
    layout.ReadField("belowHintSprite", t.layout.belowHintSprite);
    layout.ReadField("chestStartPoint", t.layout.chestStartPoint);
    layout.ReadField("chestControlPoint", t.layout.chestControlPoint);
    layout.ReadField("chestEndPoint", t.layout.chestEndPoint);
    layout.ReadField("cameraPosition", t.layout.cameraPosition);
    layout.ReadField("cameraLookAt", t.layout.cameraLookAt);
    // Both limits are exclusive: 1 and 170 are rejected, 60 passes.
    const JsonRead fov = layout.Field("cameraFieldOfView");
    if (fov.Read(t.layout.cameraFieldOfView) && !(t.layout.cameraFieldOfView > 1.0f && t.layout.cameraFieldOfView < 170.0f))
        fov.Fail("must lie between 1 and 170 degrees");

    const JsonRead digits = root.Field("chestDigits");
    PuzzleLook::ChestDigits& d = t.chestDigits;
    digits.ReadField("size", d.size);
    digits.ReadField("segmentSize", d.segmentSize);
    ReadPositive(digits, "spacing", d.spacing);
    digits.ReadField("oneShift", d.oneShift);
    digits.ReadField("flagPosition", d.flagPosition);
    digits.ReadField("flagTilt", d.flagTilt);
    ReadPositive(digits, "flagLength", d.flagLength);
    // ReadPositive handles single numbers, so the vectors are checked here. The test waits until
    // the section was read without failure, so that it judges the file's numbers and not leftover
    // defaults.
    if (!digits.Failed() && !(d.size.x > 0.0f && d.size.y > 0.0f && d.segmentSize.x > 0.0f && d.segmentSize.y > 0.0f &&
                              d.segmentSize.z > 0.0f))
        digits.Fail("sizes must be above 0");

    const JsonRead tool = root.Field("tool");
    PuzzleLook::Tool& lens = t.tool;
    ReadPositive(tool, "nearClipPlane", lens.nearClipPlane);
    ReadPositive(tool, "farClipPlane", lens.farClipPlane);
    ReadColor(tool, "skyTop", lens.skyTop);
    ReadColor(tool, "skyBottom", lens.skyBottom);
    tool.ReadField("lightPosition", lens.lightPosition);
    tool.ReadField("lightDirection", lens.lightDirection);
    tool.ReadField("shadowStrength", lens.shadowStrength);
    // Both planes are already known to be positive; equal distances are refused too, since they
    // would leave no depth to draw.
    if (!tool.Failed() && !(lens.farClipPlane > lens.nearClipPlane))
        tool.Field("farClipPlane").Fail("must lie beyond nearClipPlane");
    // A zero vector points nowhere and cannot be normalised.
    if (!tool.Failed() && lens.lightDirection == glm::vec3(0.0f)) tool.Field("lightDirection").Fail("must not be zero");
    // Both ends are allowed here, unlike the camera's field of view.
    if (!tool.Failed() && !(lens.shadowStrength >= 0.0f && lens.shadowStrength <= 1.0f))
        tool.Field("shadowStrength").Fail("must be 0 to 1");

    const JsonRead sizes = root.Field("sizes");
    ReadPositive(sizes, "spoolLength", t.spoolLength);
    ReadPositive(sizes, "spoolRadius", t.spoolRadius);
    ReadPositive(sizes, "threadRadius", t.threadRadius);
    ReadPositive(sizes, "deepShelfFrom", t.deepShelfFrom);
    ReadPositive(sizes, "deepShelfVisualDepth", t.deepShelfVisualDepth);
    ReadPositive(sizes, "yarnDensity", t.yarnDensity);
    ReadPositive(sizes, "stitchDensity", t.stitchDensity);

    // The keys for the spool body differ from the member names: spoolBodyFree fills bodyFree and
    // spoolBodyCovered fills bodyCovered. The shading section uses the same keys.
    const JsonRead colors = root.Field("colors");
    ReadColor(colors, "spoolBodyFree", t.bodyFree);
    ReadColor(colors, "spoolBodyCovered", t.bodyCovered);
    ReadColor(colors, "sleeve", t.sleeve);
    ReadColor(colors, "stand", t.stand);
    ReadColor(colors, "shelf", t.shelf);
    ReadColor(colors, "shelfUnderside", t.shelfUnderside);
    ReadColor(colors, "chest", t.chest);
    ReadColor(colors, "chestLid", t.chestLid);
    ReadColor(colors, "badge", t.badge);
    ReadColor(colors, "digit", t.digit);
    const JsonRead shading = root.Field("shading");
    ReadShading(shading, "spoolBodyFree", t.bodyFreeShading);
    ReadShading(shading, "spoolBodyCovered", t.bodyCoveredShading);
    ReadShading(shading, "sleeve", t.sleeveShading);
    ReadShading(shading, "stand", t.standShading);
    ReadShading(shading, "shelf", t.shelfShading);
    ReadShading(shading, "chest", t.chestShading);
    ReadShading(shading, "chestLid", t.chestLidShading);
    ReadShading(shading, "badge", t.badgeShading);
    ReadShading(shading, "digit", t.digitShading);
    // A single number among the pairs, hence read by hand; 0 is valid and gives untwisted yarn.
    const JsonRead twist = shading.Field("yarnTwist");
    if (twist.Read(t.yarnTwist) && !(t.yarnTwist >= 0.0f)) twist.Fail("must not be negative");
    // Nothing is generated until the whole document has passed, so new checks belong above this
    // line.
    if (root.Failed()) return *root.Error();
    return Build(t);
}

} // namespace

DataResult<PuzzleLook> PuzzleLook::Load(const std::filesystem::path& path)
{
    DataResult<JsonRead::Json> document = JsonRead::ParseFile(path);
    // A file that cannot be read or parsed returns its own error and does not fall back to
    // Default.
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.string());
}

DataResult<PuzzleLook> PuzzleLook::Parse(std::string_view text, const std::string& file)
{
    DataResult<JsonRead::Json> document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

// Needs no file and skips the checks in Read, so a changed default in Tuning has to keep the same
// ranges by hand.
PuzzleLook PuzzleLook::Default() { return Build(Tuning{}); }

} // namespace sk
