/*
 * Checks how a layout, found in the library by shader id, copies material properties into the
 * colour and float slots of an instance. Fill writes defaults for what the material leaves unset.
 */
#include "engine/render/ShaderLayout.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(ShaderLayoutTest, YarnMaterialFillsItsSlotsInOrder)
{
    ShaderLibrary library;
    Material yarn("Yarn");
    yarn.SetColor("_ColorA", {1, 0, 0, 1});
    yarn.SetColor("_ColorB", {0, 1, 0, 1});
    yarn.SetColor("_ColorShadow01", {0.5f, 0, 0, 1});
    yarn.SetColor("_ColorShadow02", {0, 0.5f, 0, 1});
    yarn.SetFloat("_AlphaOffset", -0.25f);

    // The lookup can return null, so the assert stops the test before the pointer is used.
    const ShaderLayout* layout = library.Find(yarn.Shader());
    ASSERT_NE(layout, nullptr);
    InstanceData instance;
    layout->Fill(yarn, instance);
    EXPECT_EQ(instance.colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(instance.colors[1], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(instance.colors[2], glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(instance.colors[3], glm::vec4(0, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(instance.floats.x, -0.25f);
    EXPECT_GT(instance.floats.y, 0.0f);   // default yarn density
}

TEST(ShaderLayoutTest, UnsetPropertiesTakeDefaultsAndUnknownShadersAreAbsent)
{
    ShaderLibrary library;
    Material lit("Lit");
    InstanceData instance;
    // Stale values are put in on purpose: Fill must overwrite a slot whose property is unset, or
    // an instance that is used again would keep old colours.
    instance.colors[1] = {9, 9, 9, 9};
    library.Find(lit.Shader())->Fill(lit, instance);
    EXPECT_EQ(instance.colors[0], glm::vec4(1.0f));   // white _Color
    EXPECT_EQ(instance.colors[1], glm::vec4(0.0f));   // no emission

    EXPECT_EQ(library.Find(PropertyId("NoSuchShader").value), nullptr);

    ShaderLayout custom;
    // The array index picks the vector component, so floats[2] ends up in floats.z.
    custom.floats[2] = PropertyId("_Wobble");
    library.Register("Custom", custom);
    Material m("Custom");
    m.SetFloat("_Wobble", 3.0f);
    library.Find(m.Shader())->Fill(m, instance);
    EXPECT_FLOAT_EQ(instance.floats.z, 3.0f);
}
