/*
 * Checks how a yarn spool gets its paint: a template material and two colour types go in, and the
 * spool makes its own material, which the tests read back through SpawnedMaterial. The SpoolPaint
 * fixture puts a palette into a fresh scene before each test. Spools are painted before their
 * erase value is set, because that value is read from the spawned material. Particle colours and
 * the palette's lookup through the scene context are covered as well.
 */
#include "puzzle/RollerColor.h"

#include "engine/core/Scene.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/ParticleColor.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class SpoolPaint : public ::testing::Test {
protected:
    void SetUp() override {
        palette = &scene.CreateObject("ColorSetterManager").AddComponent<ColorSetterManager>();
        // Shadows are half as bright as the main colours, so mixing up the two dictionaries shows
        // in the comparisons.
        palette->colorDictionary = {{ColorTypes::Red, {1.0f, 0.0f, 0.0f, 1.0f}}, {ColorTypes::Blue, {0.0f, 0.0f, 1.0f, 1.0f}}};
        palette->colorShadowDictionary = {{ColorTypes::Red, {0.5f, 0.0f, 0.0f, 1.0f}},
                                          {ColorTypes::Blue, {0.0f, 0.0f, 0.5f, 1.0f}}};
    }
    // Leaves the spool unpainted; a test has to call one of the paint methods before it reads
    // SpawnedMaterial. The object lives in the scene, so the reference is good only as long as
    // that is.
    RollerColor& Spool(ColorTypes first, ColorTypes second) {
        auto& spool = scene.CreateObject("Spool").AddComponent<RollerColor>();
        spool.mat = engine::Material("Yarn");
        spool.mat.SetFloat(RollerColor::AlphaOffset, 0.0f);
        spool.firstColorType = first;
        spool.secondColorType = second;
        return spool;
    }

    engine::Scene scene;
    ColorSetterManager* palette = nullptr;
};

TEST_F(SpoolPaint, SetColorsWritesBothMainAndShadowColoursOnAnOwnCopy) {
    RollerColor& spool = Spool(ColorTypes::Red, ColorTypes::Blue);
    spool.SetColors();
    const auto material = spool.SpawnedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ShaderName(), "Yarn");
    EXPECT_EQ(material->GetColor(RollerColor::ColorA), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material->GetColor(RollerColor::ColorB), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(material->GetColor(RollerColor::ColorShadow01), glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(material->GetColor(RollerColor::ColorShadow02), glm::vec4(0, 0, 0.5f, 1));
    EXPECT_FALSE(spool.mat.HasColor(RollerColor::ColorA)) << "the template stays untouched";
}

TEST_F(SpoolPaint, TwoSpoolsOfTheSameColoursShowTheirOwnProgress) {
    RollerColor& a = Spool(ColorTypes::Red, ColorTypes::Red);
    RollerColor& b = Spool(ColorTypes::Red, ColorTypes::Red);
    a.SetColors();
    b.SetColors();
    EXPECT_EQ(a.SpawnedMaterial()->GetColor(RollerColor::ColorA), a.SpawnedMaterial()->GetColor(RollerColor::ColorB));
    // If spools with equal colours shared one material, the 0.6 written through a would also show
    // on b.
    a.ColorEraseValue(0.6f, false);
    EXPECT_FLOAT_EQ(a.SpawnedMaterial()->GetFloat(RollerColor::AlphaOffset), 0.6f);
    EXPECT_FLOAT_EQ(b.SpawnedMaterial()->GetFloat(RollerColor::AlphaOffset), 0.0f);
}

TEST_F(SpoolPaint, EraseValueIsNegativeForATurnedSpool) {
    RollerColor& spool = Spool(ColorTypes::Blue, ColorTypes::Red);
    spool.SetColors();
    const struct {
        float value;
        bool rotated;
        float expected;
    } cases[] = {{0.25f, true, -0.25f}, {0.25f, false, 0.25f}, {1.0f, true, -1.0f}, {0.0f, false, 0.0f}};
    // One spool runs through the cases, so each call must replace the last value: 0.25 after -0.25
    // has to read 0.25, not 0.
    for (const auto& c : cases) {
        spool.ColorEraseValue(c.value, c.rotated);
        EXPECT_FLOAT_EQ(spool.SpawnedMaterial()->GetFloat(RollerColor::AlphaOffset), c.expected);
    }
}

TEST_F(SpoolPaint, RainbowSpoolKeepsTheRainbowLook) {
    RollerColor& spool = Spool(ColorTypes::Red, ColorTypes::Blue);
    engine::Material rainbow("YarnRainbow");
    rainbow.SetColor(RollerColor::ColorShadow01, {0.2f, 0.2f, 0.2f, 1.0f});
    spool.SetIsWildMaterial(rainbow);
    EXPECT_EQ(spool.SpawnedMaterial()->ShaderName(), "YarnRainbow");
    // The spool has red and blue as its types, yet neither may reach the rainbow copy.
    EXPECT_FALSE(spool.SpawnedMaterial()->HasColor(RollerColor::ColorA));
    EXPECT_FALSE(spool.SpawnedMaterial()->HasColor(RollerColor::ColorB));
    rainbow.SetShader("Changed");
    EXPECT_EQ(spool.SpawnedMaterial()->ShaderName(), "YarnRainbow") << "a copy, not the shared material";
}

TEST_F(SpoolPaint, EditorPaintingUsesTheGivenPalette) {
    ColorSetterManager other;
    other.colorDictionary = {{ColorTypes::Green, {0, 1, 0, 1}}};
    other.colorShadowDictionary = {{ColorTypes::Green, {0, 0.5f, 0, 1}}};
    RollerColor& spool = Spool(ColorTypes::Red, ColorTypes::Red);
    // Green is missing from the scene's palette, so it has to come from the one passed in, and the
    // arguments must win over the spool's own red types.
    spool.SetColorsOnEditor(ColorTypes::Green, ColorTypes::Green, other);
    EXPECT_EQ(spool.SpawnedMaterial()->GetColor(RollerColor::ColorB), glm::vec4(0, 1, 0, 1));
}

TEST_F(SpoolPaint, ParticlesTakeTheMainColour) {
    auto& sparks = scene.CreateObject("Sparks").AddComponent<ParticleColor>();
    // No palette is handed over; the result must be the full blue of SetUp, not the 0.5 shadow.
    sparks.SetColorByColorType(ColorTypes::Blue);
    EXPECT_EQ(sparks.startColor, glm::vec4(0, 0, 1, 1));
}

TEST_F(SpoolPaint, PaletteInstanceFollowsTheComponentsLife) {
    EXPECT_EQ(scene.context().Get<ColorSetterManager>(), palette);
    // palette dangles after this call, so the last check compares the lookup with null and leaves
    // the pointer alone.
    scene.DestroyImmediate(palette->gameObject());
    EXPECT_EQ(scene.context().Get<ColorSetterManager>(), nullptr);
}

} // namespace
} // namespace sk
