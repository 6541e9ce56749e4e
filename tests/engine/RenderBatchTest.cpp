/*
 * Renders small scenes against a NullRenderDevice and checks the resulting frame: how renderers
 * are grouped into instanced draw items, which are culled or skipped, and the order items are
 * drawn in. RenderFixture supplies the scene, camera and light; a test adds renderers, calls
 * Render or BuildFrame, then reads LastFrame, the system's counters and IsVisible. Those results
 * describe the last frame built, so a change to the scene shows only after another frame. The
 * later tests also cover the registry's renderer list, which the system reorders into drawing
 * order, and drive a FrameBuilder directly.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/WorldSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace sk::engine;

namespace {

// A scene with a camera at (0, 0, 10) looking down -z and a light.
struct RenderFixture : testing::Test {
    Scene scene;
    NullRenderDevice device;
    RenderSystem system{device};
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    std::shared_ptr<Mesh> sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 12, 6));
    std::shared_ptr<Material> lit = std::make_shared<Material>("Lit");
    std::shared_ptr<Material> yarn = std::make_shared<Material>("Yarn");
    Camera* camera = nullptr;
    Light* light = nullptr;

    RenderFixture()
    {
        scene.input().SetScreen(540, 960, 160.0f);
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, 10});
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        GameObject& sun = scene.CreateObject("Light");
        sun.transform().LookAt({0, -1, -0.5f});
        light = &sun.AddComponent<Light>();
    }

    // The position is set after the parent and in world space, so a child with pos (0, 0, 0) sits
    // at the world origin wherever its parent is; call SetLocalPosition afterwards to place it
    // relative to the parent. Mesh and material may be null, which gives a renderer that is not
    // drawn.
    MeshRenderer& AddRenderer(const glm::vec3& pos, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                              Transform* parent = nullptr)
    {
        GameObject& go = scene.CreateObject("Renderer", parent);
        go.transform().SetPosition(pos);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::move(material));
        return r;
    }
};

} // namespace

TEST_F(RenderFixture, RenderersSharingMeshAndShaderBecomeOneInstancedItem)
{
    for (int i = 0; i < 50; ++i) {
        MeshRenderer& r = AddRenderer({(i % 10) * 0.4f - 2.0f, (i / 10) * 0.4f - 1.0f, 0}, box, lit);
        // Per-object colours travel as instance data, they do not split the batch.
        r.GetMaterial().SetColor("_Color", {i / 50.0f, 0, 0, 1});
    }
    system.Render(scene);
    const FrameSubmission& f = system.LastFrame();
    ASSERT_EQ(f.opaqueItems.size(), 1u);
    EXPECT_EQ(f.opaqueItems[0].instanceCount, 50u);
    EXPECT_EQ(f.opaqueItems[0].mesh, box.get());
    ASSERT_EQ(f.instances.size(), 50u);
    // Every colour made it into the instances, each once.
    std::vector<float> reds;
    // Red identifies the renderer, as i / 50 differs for each i. Had the colours gone into the
    // shared material, all fifty would read the last one, 0.98.
    for (const InstanceData& d : f.instances) reds.push_back(d.colors[0].r);
    // Instance order is not under test here, so sort first; a lost or doubled colour then shows up
    // as a mismatch at some index.
    std::sort(reds.begin(), reds.end());
    for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(reds[static_cast<size_t>(i)], i / 50.0f);
}

TEST_F(RenderFixture, DifferentShadersMeshesOrTexturesAreSeparateItems)
{
    auto textured = std::make_shared<Material>("Lit");
    textured->SetTexture("_MainTex", 7);
    // The first two boxes agree in mesh, shader, texture and shadow flag and merge into one item.
    // The other four renderers each differ from them in exactly one of these, so six renderers
    // give 1 + 4 = 5 items.
    AddRenderer({-1, 0, 0}, box, lit);
    AddRenderer({0, 0, 0}, box, lit);
    AddRenderer({1, 0, 0}, box, yarn);       // other shader
    AddRenderer({0, 1, 0}, sphere, lit);     // other mesh
    AddRenderer({0, -1, 0}, box, textured);  // other texture
    MeshRenderer& noShadow = AddRenderer({1, 1, 0}, box, lit);
    noShadow.castShadows = false;            // other shadow flag
    system.Render(scene);
    const FrameSubmission& f = system.LastFrame();
    EXPECT_EQ(f.opaqueItems.size(), 5u);
    uint32_t total = 0;
    for (const DrawItem& item : f.opaqueItems) {
        total += item.instanceCount;
        // An item's instances are the slice of the shared array that starts at firstInstance.
        // Column 3 of a model matrix is its translation, which is enough to tell these renderers
        // apart.
        for (uint32_t i = 0; i < item.instanceCount; ++i) {
            // Each item's instances are the ones of its own renderers.
            const glm::vec3 pos{f.instances[item.firstInstance + i].model[3]};
            if (item.shader == yarn->Shader()) {
                EXPECT_EQ(pos, glm::vec3(1, 0, 0));
            }
            if (item.mesh == sphere.get()) {
                EXPECT_EQ(pos, glm::vec3(0, 1, 0));
            }
            if (item.texture == 7u) {
                EXPECT_EQ(pos, glm::vec3(0, -1, 0));
            }
        }
    }
    EXPECT_EQ(total, 6u);
    EXPECT_EQ(device.DrawCallsLastFrame(), 1 /*background*/ + 5 /*items*/ + 4 /*shadow casters*/);
}

TEST_F(RenderFixture, DrawCallsDoNotGrowWithTheNumberOfSmallShapes)
{
    auto drawCallsFor = [&](int shapes) {
        Scene s;
        s.input().SetScreen(540, 960, 160.0f);
        GameObject& cam = s.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, 30});
        cam.AddComponent<Camera>();
        for (int i = 0; i < shapes; ++i) {
            GameObject& go = s.CreateObject("Bead");
            go.transform().SetPosition({(i % 40) * 0.5f - 10.0f, (i / 40) * 0.5f - 10.0f, 0});
            MeshRenderer& r = go.AddComponent<MeshRenderer>();
            // Alternating the meshes puts both of them in the small and the large scene, so the
            // two need the same batches and differ only in instance counts.
            r.SetMesh(i % 2 ? box : sphere);
            r.SetSharedMaterial(lit);
        }
        system.Render(s);
        return device.DrawCallsLastFrame();
    };
    EXPECT_EQ(drawCallsFor(20), drawCallsFor(800));
}

TEST_F(RenderFixture, CullsOutsideTheFrustumAndReportsVisibility)
{
    // The camera sits at z = 10 and looks toward -z: the origin is 10 units ahead, z = 20 is 10
    // units behind it, x = 50 is far to the side, and z = -2000 is 2010 units away, past the far
    // plane.
    MeshRenderer& inView = AddRenderer({0, 0, 0}, box, lit);
    MeshRenderer& behind = AddRenderer({0, 0, 20}, box, lit);
    MeshRenderer& aside = AddRenderer({50, 0, 0}, box, lit);
    MeshRenderer& beyondFar = AddRenderer({0, 0, -2000}, box, lit);
    system.Render(scene);
    EXPECT_TRUE(inView.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(aside.IsVisible());
    EXPECT_FALSE(beyondFar.IsVisible());
    EXPECT_EQ(system.RenderersLastFrame(), 1);
    EXPECT_EQ(system.CulledLastFrame(), 3);

    // Moving into view shows up on the next frame.
    aside.transform().SetPosition({1, 0, 0});
    system.Render(scene);
    EXPECT_TRUE(aside.IsVisible());
}

TEST_F(RenderFixture, InactiveDisabledAndEmptyRenderersAreSkipped)
{
    // Four ways to be left out: disabled, under an inactive parent, no mesh, no material. All four
    // stand at the origin, in plain view, so culling cannot be what removes them.
    MeshRenderer& disabled = AddRenderer({0, 0, 0}, box, lit);
    disabled.SetEnabled(false);
    GameObject& parent = scene.CreateObject("Parent");
    AddRenderer({0, 0, 0}, box, lit, &parent.transform());
    parent.SetActive(false);
    MeshRenderer& noMesh = AddRenderer({0, 0, 0}, nullptr, lit);
    MeshRenderer& noMaterial = AddRenderer({0, 0, 0}, box, nullptr);
    system.Render(scene);
    EXPECT_TRUE(system.LastFrame().opaqueItems.empty());
    EXPECT_FALSE(noMesh.IsVisible());
    EXPECT_FALSE(noMaterial.IsVisible());
    EXPECT_FALSE(disabled.IsVisible());
}

TEST_F(RenderFixture, ChildRenderersUseTheirWorldTransform)
{
    GameObject& parent = scene.CreateObject("Stand");
    parent.transform().SetPosition({2, 0, 0});
    MeshRenderer& child = AddRenderer({0, 0, 0}, box, lit, &parent.transform());
    // Replaces the position AddRenderer set. The world position becomes the parent's (2, 0, 0)
    // plus the local (0, 1, 0), which is (2, 1, 0), as the parent is neither rotated nor scaled.
    child.transform().SetLocalPosition({0, 1, 0});
    system.Render(scene);
    ASSERT_EQ(system.LastFrame().instances.size(), 1u);
    EXPECT_EQ(glm::vec3(system.LastFrame().instances[0].model[3]), glm::vec3(2, 1, 0));
    EXPECT_NEAR(child.WorldBounds().center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.WorldBounds().extents.y, 0.5f, 1e-5f);
}

TEST_F(RenderFixture, TransparentItemsFollowOpaqueOnesBackToFront)
{
    auto glass = std::make_shared<Material>("Lit");
    glass->SetQueue(RenderQueue::Transparent);
    // Added as z = 2, -4, -1, so neither creation order nor its reverse would pass. Seen from z =
    // 10 the distances are 8, 14 and 11, and the items must come out as -4, -1, 2.
    AddRenderer({0, 0, 2}, box, glass);
    AddRenderer({0, 0, -4}, box, glass);
    AddRenderer({0, 0, -1}, box, glass);
    AddRenderer({0, 0, 0}, box, lit);
    system.Render(scene);
    const FrameSubmission& f = system.LastFrame();
    // The three share mesh and material yet stay separate items, so that they can be ordered by
    // depth. With one instance each, reading firstInstance covers them all.
    ASSERT_EQ(f.transparentItems.size(), 3u);
    ASSERT_EQ(f.opaqueItems.size(), 1u);
    float last = -1e9f;
    for (const DrawItem& item : f.transparentItems) {
        const float z = f.instances[item.firstInstance].model[3].z;
        EXPECT_GT(z, last) << "farther (more negative z) items come first";
        last = z;
    }
}

TEST_F(RenderFixture, CameraLightAndExtrasReachTheFrame)
{
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    light->shadows = ShadowMode::Hard;
    light->intensity = 1.5f;
    AddRenderer({0, 0, 0}, box, lit);

    GameObject& fx = scene.CreateObject("Confetti");
    ParticleSystem& particles = fx.AddComponent<ParticleSystem>();
    // Set before Emit so the particles come out the same from run to run. The scene is not stepped
    // before rendering, so all twelve are still there.
    particles.settings.randomSeed = 5;
    particles.Emit(12);
    GameObject& hand = scene.CreateObject("Hand");
    hand.transform().SetPosition({1, 2, 3});
    WorldSprite& sprite = hand.AddComponent<WorldSprite>();
    sprite.texture = 4;
    UiBatch ui;
    // The system passes on this pointer, not a copy, as the check on f.ui shows, so the batch has
    // to stay alive through the Render calls below.
    system.SetUiBatch(&ui);

    system.Render(scene);
    const FrameSubmission& f = system.LastFrame();
    EXPECT_EQ(f.background, BackgroundMode::SolidColor);
    EXPECT_EQ(f.clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(f.shadows.mode, ShadowMode::Hard);
    EXPECT_FLOAT_EQ(f.light.intensity, 1.5f);
    EXPECT_NEAR(glm::dot(f.light.direction, glm::normalize(glm::vec3(0, -1, -0.5f))), 1.0f, 1e-4f);
    EXPECT_EQ(f.particles.size(), 12u);
    ASSERT_EQ(f.sprites.size(), 1u);
    EXPECT_EQ(f.sprites[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(f.ui, &ui);
    // The shadow map covers the caster: its centre lands inside the light's clip volume.
    const glm::vec4 clip = f.shadows.lightViewProjection * glm::vec4(0, 0, 0, 1);
    EXPECT_LE(std::abs(clip.x / clip.w), 1.0f);
    EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);

    // Quality switches shadows off at run time.
    light->shadows = ShadowMode::Off;
    system.Render(scene);
    EXPECT_EQ(system.LastFrame().shadows.mode, ShadowMode::Off);
    // ... and hands the shadow-map size and the camera's anti-aliasing to the device.
    EXPECT_EQ(system.LastFrame().msaaSamples, -1);
    light->shadowResolution = 1024;
    camera->msaaSamples = 0;
    system.Render(scene);
    EXPECT_EQ(system.LastFrame().shadows.mapSize, 1024);
    EXPECT_EQ(system.LastFrame().msaaSamples, 0);
}

TEST_F(RenderFixture, HighestDepthCameraDrawsAndNoCameraDrawsNothing)
{
    GameObject& other = scene.CreateObject("Overlay camera");
    other.transform().SetPosition({0, 0, -10});
    other.transform().LookAt({0, 0, -20});
    Camera& second = other.AddComponent<Camera>();
    second.depth = 5.0f;
    MeshRenderer& front = AddRenderer({0, 0, 0}, box, lit);
    MeshRenderer& back = AddRenderer({0, 0, -15}, box, lit);
    system.Render(scene);
    // This check tells the cameras apart: both boxes lie straight ahead of the fixture's camera at
    // z = 10, but z = 0 is behind the second one, which looks from z = -10 toward -20.
    EXPECT_FALSE(front.IsVisible());
    EXPECT_TRUE(back.IsVisible());
    EXPECT_EQ(Camera::Main(scene), &second);

    second.SetEnabled(false);
    // With both cameras off, Render still replaces the previous frame with an empty one and clears
    // the visibility it left behind: back was visible until now.
    camera->SetEnabled(false);
    system.Render(scene);
    EXPECT_TRUE(system.LastFrame().opaqueItems.empty());
    EXPECT_FALSE(back.IsVisible());
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(RenderFixture, SteadyFramesReuseTheirBuffers)
{
    for (int i = 0; i < 100; ++i) AddRenderer({(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f - 1.5f, 0}, i % 2 ? box : sphere, lit);
    system.Render(scene);
    // Remember where the first frame put its data. A vector cleared and refilled within its
    // capacity keeps its address, so a different pointer later would mean a frame allocated again.
    const InstanceData* instances = system.LastFrame().instances.data();
    const DrawItem* items = system.LastFrame().opaqueItems.data();
    for (int frame = 0; frame < 5; ++frame) system.Render(scene);
    EXPECT_EQ(system.LastFrame().instances.data(), instances);
    EXPECT_EQ(system.LastFrame().opaqueItems.data(), items);
}

// The render system reorders its renderers into drawing order; enabling, disabling and
// destroying them afterwards must still find each one (a stale slot kept destroyed
// renderers listed).
TEST_F(RenderFixture, RegistryFollowsEnableDisableAndDestroyAcrossReorders)
{
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 12; ++i)
        renderers.push_back(&AddRenderer({static_cast<float>(i % 4) - 1.5f, 0, 0}, i % 2 ? box : sphere, i % 3 ? lit : yarn));
    const RenderRegistry& registry = scene.renders();
    ASSERT_EQ(registry.MeshRenderers().size(), 12u);
    // The first frame meets creation order, in which meshes and materials alternate, and the
    // second the order the first one left. The removals below thus start from a list that has been
    // reordered.
    system.BuildFrame(scene);
    system.BuildFrame(scene);
    const auto items = system.LastFrame().opaqueItems.size();

    renderers[0]->SetEnabled(false);
    renderers[5]->gameObject().SetActive(false);
    scene.DestroyImmediate(renderers[7]->gameObject());
    scene.Destroy(renderers[11]->gameObject());
    EXPECT_EQ(registry.MeshRenderers().size(), 9u);  // the queued one leaves at the frame's end
    system.BuildFrame(scene);
    // Of the nine still listed, the one queued for destruction is already left out of the drawing,
    // so eight remain.
    EXPECT_EQ(system.RenderersLastFrame(), 8);
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(registry.MeshRenderers().size(), 8u);
    // Numbers 7 and 11 are destroyed by now and their pointers dangle, so only 0 and 5 are looked
    // for.
    for (const MeshRenderer* r : registry.MeshRenderers())
        EXPECT_TRUE(r != renderers[0] && r != renderers[5]) << "disabled renderer still listed";

    renderers[0]->SetEnabled(true);
    renderers[5]->gameObject().SetActive(true);
    system.BuildFrame(scene);
    EXPECT_EQ(registry.MeshRenderers().size(), 10u);
    EXPECT_EQ(system.RenderersLastFrame(), 10);
    // Both destroyed renderers were boxes with lit, a pair that number 1 still has. All four pairs
    // of mesh and material therefore remain, and so does the item count.
    EXPECT_EQ(system.LastFrame().opaqueItems.size(), items);
    scene.Clear();
    EXPECT_TRUE(registry.MeshRenderers().empty());
    EXPECT_TRUE(registry.Cameras().empty());
    EXPECT_TRUE(registry.Lights().empty());
}

// Entries added in drawing order are not sorted again; the render system keeps its
// renderers in that order, so a steady scene sorts once.
TEST_F(RenderFixture, FramesAreSortedOnlyWhenOutOfOrder)
{
    ShaderLibrary shaders;
    FrameBuilder builder(shaders);
    FrameSubmission frame;
    // Builds one frame from the parts in the given order and returns whether the builder had to
    // sort them. Begin starts the frame afresh, so it can be reused, and the answer is read after
    // End. All parts stand at the origin, in view.
    const auto build = [&](const std::vector<std::pair<const Mesh*, const Material*>>& parts) {
        builder.Begin(frame, camera->View());
        for (const auto& [mesh, material] : parts)
            builder.Add(*mesh, *material, glm::mat4(1.0f), mesh->Bounds(), true);
        builder.End();
        return builder.SortedOpaque();
    };
    // Drawing order depends on mesh addresses and shader values that the test cannot know
    // beforehand, so it works out which mesh and which shader come first.
    const Mesh* a = box.get() < sphere.get() ? box.get() : sphere.get();
    const Mesh* b = a == box.get() ? sphere.get() : box.get();
    const Material& first = lit->Shader() < yarn->Shader() ? *lit : *yarn;
    const Material& second = &first == lit.get() ? *yarn : *lit;
    // The shader ranks above the mesh: going back from b to a is in order once the shader changes.
    // The two equal parts share an item, so four parts give three.
    EXPECT_FALSE(build({{a, &first}, {a, &first}, {b, &first}, {a, &second}}));
    EXPECT_EQ(frame.opaqueItems.size(), 3u);
    // Starting with the second shader is out of order. Sorting brings the two separated {a, first}
    // parts together as item 0 with two instances.
    EXPECT_TRUE(build({{a, &second}, {a, &first}, {b, &first}, {a, &first}}));
    ASSERT_EQ(frame.opaqueItems.size(), 3u);
    EXPECT_EQ(frame.opaqueItems[0].instanceCount, 2u);

    for (int i = 0; i < 20; ++i) AddRenderer({static_cast<float>(i % 5) - 2.0f, 0, 0}, i % 2 ? box : sphere, i % 3 ? lit : yarn);
    system.BuildFrame(scene);
    const std::vector<MeshRenderer*> drawingOrder = scene.renders().MeshRenderers();
    system.BuildFrame(scene);
    EXPECT_EQ(scene.renders().MeshRenderers(), drawingOrder);
    EXPECT_EQ(system.LastFrame().opaqueItems.size(), 4u);
}

// Reordering keeps renderers that draw alike in the order they had (ties are not shuffled,
// so a frame's instance order stays the same from run to run), and every slot stays right.
TEST_F(RenderFixture, ReorderingKeepsTiesInTheirOrder)
{
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 200; ++i) renderers.push_back(&AddRenderer({0, 0, 0}, (i * 7) % 3 ? box : sphere, lit));
    // A registry order that is not creation order: take out every fourth one and put it back.
    for (int i = 0; i < 200; i += 4) renderers[static_cast<size_t>(i)]->SetEnabled(false);
    for (int i = 0; i < 200; i += 4) renderers[static_cast<size_t>(i)]->SetEnabled(true);
    RenderRegistry& registry = scene.renders();
    const std::vector<MeshRenderer*> before = registry.MeshRenderers();
    // Only the mesh is compared, so renderers with the same mesh are ties; an unstable sort could
    // swap them and still satisfy this comparator.
    registry.SortMeshRenderers([](const MeshRenderer* a, const MeshRenderer* b) { return a->GetMesh() < b->GetMesh(); });

    const std::vector<MeshRenderer*>& after = registry.MeshRenderers();
    ASSERT_EQ(after.size(), before.size());
    // Picks one mesh's renderers out of the old and the new list. Equal sequences mean the ties
    // kept their order, whichever mesh sorts first.
    for (const Mesh* mesh : {box.get(), sphere.get()}) {
        std::vector<MeshRenderer*> was, is;
        for (MeshRenderer* r : before) if (r->GetMesh().get() == mesh) was.push_back(r);
        for (MeshRenderer* r : after) if (r->GetMesh().get() == mesh) is.push_back(r);
        EXPECT_EQ(is, was);
    }
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end(), [](const MeshRenderer* a, const MeshRenderer* b) { return a->GetMesh() < b->GetMesh(); }));
    // One renderer that was taken out and put back, and one that was not. A stale slot would
    // remove a different renderer and still leave 198, so the loop below looks for these two by
    // pointer.
    renderers[0]->SetEnabled(false);
    renderers[199]->SetEnabled(false);
    EXPECT_EQ(registry.MeshRenderers().size(), 198u);
    for (const MeshRenderer* r : registry.MeshRenderers()) EXPECT_TRUE(r != renderers[0] && r != renderers[199]);
}
