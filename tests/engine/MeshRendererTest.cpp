/*
 * Covers how a MeshRenderer chooses its material and computes its world bounds. Renderers start
 * out pointing at one shared Material; GetMaterial or SetMaterial gives a renderer its own copy,
 * and SharedMaterial then returns that copy. Setting a shared material again goes back to sharing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

using namespace sk::engine;

namespace {
// Keeps one scene and one material per test, so the renderers that Make returns all share `shared`
// until a test changes that.
struct MeshRendererFixture : testing::Test {
    Scene scene;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Yarn");
    MeshRenderer& Make()
    {
        MeshRenderer& r = scene.CreateObject("Spool").AddComponent<MeshRenderer>();
        r.SetSharedMaterial(shared);
        return r;
    }
};
} // namespace

TEST_F(MeshRendererFixture, GetMaterialCopiesOnceAndLeavesTheSharedOneAlone)
{
    shared->SetColor("_ColorA", {1, 0, 0, 1});
    MeshRenderer& a = Make();
    MeshRenderer& b = Make();
    EXPECT_EQ(a.SharedMaterial(), shared.get());

    Material& own = a.GetMaterial();
    EXPECT_EQ(&a.GetMaterial(), &own);              // the same copy on later calls
    EXPECT_NE(a.SharedMaterial(), shared.get());    // now drawn with its copy
    EXPECT_EQ(own.GetColor(PropertyId("_ColorA")), glm::vec4(1, 0, 0, 1));
    // Writing through the returned reference changes only this renderer's copy; neither the shared
    // material nor b may see it.
    own.SetFloat("_AlphaOffset", 0.5f);
    EXPECT_FALSE(shared->HasFloat(PropertyId("_AlphaOffset")));
    EXPECT_EQ(b.SharedMaterial(), shared.get());

    // Editing the shared material reaches renderers that still share it, not the copy.
    shared->SetColor("_ColorA", {0, 1, 0, 1});
    EXPECT_EQ(b.SharedMaterial()->GetColor(PropertyId("_ColorA")), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(a.SharedMaterial()->GetColor(PropertyId("_ColorA")), glm::vec4(1, 0, 0, 1));

    // Setting a shared material again drops the copy.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.SharedMaterial(), shared.get());
}

TEST_F(MeshRendererFixture, SetMaterialStoresACopy)
{
    MeshRenderer& r = Make();
    Material template_("Yarn");
    template_.SetFloat("_AlphaOffset", 0.1f);
    r.SetMaterial(template_);
    // This edit comes after the copy was taken, so the renderer must still report 0.1.
    template_.SetFloat("_AlphaOffset", 0.9f);
    EXPECT_FLOAT_EQ(r.SharedMaterial()->GetFloat(PropertyId("_AlphaOffset")), 0.1f);

    MeshRenderer& bare = scene.CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.SharedMaterial(), nullptr);
    // With no material to copy, GetMaterial makes one that uses the "Lit" shader, so it can return
    // a reference even here.
    EXPECT_EQ(bare.GetMaterial().ShaderName(), "Lit");
}

TEST_F(MeshRendererFixture, WorldBoundsFollowTheTransform)
{
    MeshRenderer& r = Make();
    EXPECT_TRUE(r.WorldAabb().IsEmpty());
    r.SetMesh(std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})));
    r.transform().SetPosition({5, 0, 0});
    r.transform().SetLocalScale({1, 3, 1});
    const Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    // The box has half size 1 on each axis, and the y scale of 3 stretches that to 3.
    EXPECT_NEAR(b.extents.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
}
