/*
 * Checks Material as a value type that holds a shader name and properties keyed by hashed names.
 * Setters accept a name or a PropertyId, and both must reach the same entry. Colours, floats and
 * vectors are kept apart even under one id, and changes raise a version number that a caller can
 * compare to notice them.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(MaterialTest, CopiesAreIndependent)
{
    Material original("Yarn");
    original.SetColor("_ColorA", {1, 0, 0, 1});
    original.SetFloat("_AlphaOffset", 0.0f);

    Material copy = original;
    copy.SetColor("_ColorA", {0, 0, 1, 1});
    copy.SetFloat("_AlphaOffset", 0.25f);
    copy.SetColor("_ColorB", {0, 1, 0, 1});
    copy.SetShader("Lit");

    EXPECT_EQ(original.GetColor(PropertyId("_ColorA")), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(original.GetFloat(PropertyId("_AlphaOffset")), 0.0f);
    EXPECT_FALSE(original.HasColor(PropertyId("_ColorB")));
    EXPECT_EQ(original.ShaderName(), "Yarn");
    EXPECT_EQ(copy.GetColor(PropertyId("_ColorA")), glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(copy.GetFloat(PropertyId("_AlphaOffset")), 0.25f);
    // Shader() yields the hash of the shader name, so it compares with an id's value and not with
    // text.
    EXPECT_EQ(copy.Shader(), PropertyId("Lit").value);
}

TEST(MaterialTest, NamesAndPrecomputedIdsReachTheSameProperty)
{
    static constexpr PropertyId kShadow{"_ColorShadow01"};
    // Hashing at compile time lets a constant id find a property that was set by its string name.
    static_assert(kShadow.value == PropertyId::Hash("_ColorShadow01"));
    static_assert(PropertyId("_ColorA") != PropertyId("_ColorB"));

    Material m("Yarn");
    m.SetColor("_ColorShadow01", {0.2f, 0.3f, 0.4f, 1.0f});
    EXPECT_EQ(m.GetColor(kShadow), glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    m.SetColor(kShadow, {0, 0, 0, 1});   // overwrites, never duplicates
    EXPECT_EQ(m.GetColor(PropertyId("_ColorShadow01")), glm::vec4(0, 0, 0, 1));
}

TEST(MaterialTest, MissingPropertiesReturnFallbacksAndKindsAreSeparate)
{
    Material m("Lit");
    const PropertyId id("_Value");
    // Without a fallback argument a missing colour reads as opaque white, and a missing texture as
    // 0.
    EXPECT_EQ(m.GetColor(id), glm::vec4(1.0f));
    EXPECT_EQ(m.GetColor(id, {0, 0, 0, 0}), glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(m.GetFloat(id, 7.0f), 7.0f);
    EXPECT_EQ(m.GetTexture(id), 0u);
    m.SetFloat(id, 2.0f);
    EXPECT_FALSE(m.HasColor(id));   // a float named like a colour is not a colour
    EXPECT_FALSE(m.HasVector(id));
    m.SetVector(id, {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(m.GetFloat(id), 2.0f);
    EXPECT_EQ(m.GetVector(id), glm::vec4(1, 2, 3, 4));
    m.SetTexture("_MainTex", 9);
    EXPECT_EQ(m.MainTexture(), 9u);
}

TEST(MaterialTest, VersionRisesOnEveryChange)
{
    Material m("Lit");
    // The version is read again before each setter, so every setter has to raise it by itself.
    uint32_t v = m.Version();
    m.SetColor("_Color", {1, 1, 1, 1});
    EXPECT_GT(m.Version(), v);
    v = m.Version();
    m.SetFloat("_Rim", 0.5f);
    EXPECT_GT(m.Version(), v);
    v = m.Version();
    m.SetTexture("_MainTex", 3);
    EXPECT_GT(m.Version(), v);
}
