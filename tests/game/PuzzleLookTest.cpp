/*
 * Checks that the authored look file turns into usable meshes, materials and sizes, and that
 * faulty values are refused with the exact path of the field. Small handwritten texts exercise the
 * layout checks, while edits of the shipped text reach the sections that are read later. In the
 * edited cases a single value differs from a file known to load, so the reported field can be tied
 * to that edit.
 */
#include "puzzle/PuzzleLook.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include "support/DataEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(PuzzleLookTest, TheAuthoredFileLoadsIntoValidMeshesAndMaterials)
{
    const DataResult<PuzzleLook> loaded = PuzzleLook::Load("data/config/look.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const PuzzleLook& look = loaded.Value();
    // The meshes are visited by address, so the look's own handles are tested and no handle is
    // copied.
    for (const auto* mesh : {&look.spoolBody, &look.spoolYarn, &look.sleeve, &look.standBase, &look.standPost,
                             &look.shelf, &look.shelfUnderside, &look.stitch, &look.chestBody, &look.chestLid, &look.chestBadge,
                             &look.digitSegment}) {
        // A null handle ends the test here, before the next two lines dereference it.
        ASSERT_TRUE(*mesh);
        EXPECT_TRUE((*mesh)->IsValid());
        EXPECT_GT((*mesh)->TriangleCount(), 0u);
    }
    EXPECT_EQ(look.yarnMaterial->ShaderName(), "Yarn");
    EXPECT_EQ(look.rainbowMaterial->ShaderName(), "Rainbow");
    EXPECT_EQ(look.stitchMaterial->ShaderName(), "YarnSingle");
    EXPECT_EQ(look.threadMaterial->ShaderName(), "YarnSingle");
    EXPECT_EQ(look.shelfUndersideMaterial->ShaderName(), "Unlit");
    // The yarn and the spool fit the stand spacing (3 units) with room for a thumb's miss.
    EXPECT_LT(look.spoolLength, 3.0f);
    // The diameter, not the radius, has to fit the spacing of 3, so the radius must stay below
    // 1.5.
    EXPECT_LT(look.spoolRadius * 2.0f, 3.0f);
    // The wound yarn fits inside the flanges.
    EXPECT_LE(look.spoolYarn->Bounds().max.y, look.spoolBody->Bounds().max.y);
    EXPECT_LE(look.spoolYarn->Bounds().max.x, look.spoolBody->Bounds().max.x);
}

// These texts hold more than one fault, so they also fix the order of checking. The first has an
// empty layout and a zero spoolLength, and the layout error wins. The last lacks chestTurn as
// well, yet the zero chestScale is reported first.
TEST(PuzzleLookTest, BadValuesAreRefused)
{
    struct Case {
        const char* text;
        const char* field;
    };
    // The second text fills in the layout values that come before the camera's, so that the field
    // of view of 200 is reached and refused.
    const Case cases[] = {
        {R"({"layout": {}, "sizes": {"spoolLength": 0}, "colors": {}})", "layout.knittingSpot"},
        {R"({"layout": {"knittingSpot": [0, 15, 0], "gridOrigin": [0, 15, 0], "chestPosition": [0, 0, 0], "chestScale": 1,
             "chestTurn": 0, "belowHintMarks": [], "belowHintSize": 1, "belowHintBob": 0, "belowHintBobPeriod": 1,
             "belowHintSprite": "fx/more_below", "chestStartPoint": [0, 0, 0], "chestControlPoint": [0, 0, 0], "chestEndPoint": [0, 0, 0],
             "cameraPosition": [0, 0, -20], "cameraLookAt": [0, 0, 0], "cameraFieldOfView": 200},
             "sizes": {}, "colors": {}})",
         "layout.cameraFieldOfView"},
        {R"({"layout": {"knittingSpot": [0, 15, 0], "gridOrigin": [0, 15, 0], "chestPosition": [0, 0, 0], "chestScale": 0,
             "chestStartPoint": [0, 0, 0]}, "sizes": {}, "colors": {}})",
         "layout.chestScale"},
    };
    for (const Case& c : cases) {
        const DataResult<PuzzleLook> result = PuzzleLook::Parse(c.text, "look.json");
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.Error().field, c.field);
    }
}

// Covers missing keys, short arrays and numbers out of range. Some limits are not obvious: a
// farClipPlane of 0.5 is positive yet refused, a colour component of 1.5 is too large, and a zero
// light direction points nowhere. The zero segment size is reported for the whole chestDigits
// group.
TEST(PuzzleLookTest, ABadChestDigitShadingOrLookToolValueNamesItsField)
{
    // The shipped text is read once, and each case edits it afresh, so faults do not add up from
    // one case to the next.
    const std::string shipped = testing::FileText("data/config/look.json");
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {R"("spacing": 0.16,)", "", "chestDigits.spacing"},
        {R"("size": [0.22, 0.4])", R"("size": [0.22])", "chestDigits.size"},
        {R"("segmentSize": [0.06, 0.2, 0.03])", R"("segmentSize": [0.06, 0, 0.03])", "chestDigits"},
        {R"("flagLength": 0.55)", R"("flagLength": 0)", "chestDigits.flagLength"},
        {R"("farClipPlane": 80.0)", R"("farClipPlane": 0.5)", "tool.farClipPlane"},
        {R"("skyTop": [0.80, 0.88, 1.0, 1.0])", R"("skyTop": [0.80, 0.88, 1.5, 1.0])", "tool.skyTop"},
        {R"("lightDirection": [0.35, -0.85, 0.45])", R"("lightDirection": [0, 0, 0])", "tool.lightDirection"},
        {R"("shadowStrength": 0.35)", R"("shadowStrength": 2)", "tool.shadowStrength"},
        {R"("badge": [0.5, 0.1])", R"("badge": [0.5, 1.1])", "shading.badge"},
        {R"("digit": [0.2, 0.0],)", "", "shading.digit"},
    };
    for (const Case& c : cases) {
        const DataResult<PuzzleLook> result = PuzzleLook::Parse(testing::Edited(shipped, c.from, c.to), "look.json");
        ASSERT_FALSE(result.Ok()) << c.to;
        // The whole path must be equal here, so reporting just the enclosing section would fail
        // unless the case names that section.
        EXPECT_EQ(result.Error().field, c.field) << result.Error().ToString();
    }
}

} // namespace
} // namespace sk
