// The render grid narrows each frame to the renderers near the view and keeps the shadow
// casters' bounds; a frame must come out exactly as a test of every renderer gives it, after
// any change the grid could miss: moves (own and a parent's), renderers added, disabled,
// destroyed (also in the frame they leave), meshes and materials set or edited in place,
// shadow flags changed, and the camera moving down a tall level.
#include "engine/render/RenderSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace sk::engine;

namespace {

bool Leaving(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (t->gameObject().IsDestroyQueued()) return true;
    return false;
}

struct Reference {
    FrameSubmission frame;
    std::vector<const MeshRenderer*> visible;
};

// The frame as a test of every listed renderer, in the registry's order, builds it.
Reference BruteForce(Scene& scene, const ShaderLibrary& shaders, const Camera& camera, const DirectionalLight& light) {
    Reference out;
    out.frame.light = light;
    FrameBuilder builder(shaders);
    builder.Begin(out.frame, camera.View());
    for (const MeshRenderer* r : scene.renders().MeshRenderers()) {
        const Material* material = r->SharedMaterial();
        if (!r->GetMesh() || !material || Leaving(r->gameObject())) continue;
        const glm::mat4& model = r->transform().LocalToWorld();
        if (builder.Add(*r->GetMesh(), *material, model, r->GetMesh()->Bounds().Transformed(model), r->castShadows))
            out.visible.push_back(r);
    }
    builder.End();
    return out;
}

bool SameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (a[c][r] != b[c][r]) return false;
    return true;
}

void ExpectSameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b, const std::string& where) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].mesh, b[i].mesh) << where << " item " << i;
        EXPECT_EQ(a[i].shader, b[i].shader) << where << " item " << i;
        EXPECT_EQ(a[i].texture, b[i].texture) << where << " item " << i;
        EXPECT_EQ(a[i].firstInstance, b[i].firstInstance) << where << " item " << i;
        EXPECT_EQ(a[i].instanceCount, b[i].instanceCount) << where << " item " << i;
        EXPECT_EQ(a[i].castShadows, b[i].castShadows) << where << " item " << i;
    }
}

// A tall level of stands (a post and a spool each) under a camera that moves down it.
struct GridFixture : testing::Test {
    Scene scene;
    NullRenderDevice device;
    RenderSystem system{device};
    Random random{7};
    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    std::shared_ptr<Mesh> sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 8, 4));
    std::shared_ptr<Mesh> edited = std::make_shared<Mesh>(MeshBuilder::Box({0.5f, 0.5f, 0.5f}));
    std::shared_ptr<Material> lit = std::make_shared<Material>("Lit");
    std::shared_ptr<Material> yarn = std::make_shared<Material>("Yarn");
    std::shared_ptr<Material> glass = std::make_shared<Material>("Lit");
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::vector<GameObject*> stands;

    GridFixture() {
        scene.input().SetScreen(540, 960, 160.0f);
        glass->SetQueue(RenderQueue::Transparent);
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, 30});
        camera = &cam.AddComponent<Camera>();
        camera->farClipPlane = 60.0f;
        GameObject& sun = scene.CreateObject("Light");
        sun.transform().LookAt({0.3f, -1, -0.5f});
        light = &sun.AddComponent<Light>();
        for (int i = 0; i < 400; ++i) AddStand(glm::vec3(3.0f * static_cast<float>(i % 10) - 13.5f, -3.0f * static_cast<float>(i / 10), 0.0f));
    }

    float Range(float lo, float hi) { return random.Range(lo, hi); }

    MeshRenderer& AddPart(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          const glm::vec3& local) {
        GameObject& part = scene.CreateObject(name, &parent.transform());
        part.transform().SetLocalPosition(local);
        auto& r = part.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(std::move(material));
        return r;
    }

    void AddStand(const glm::vec3& position) {
        GameObject& stand = scene.CreateObject("Stand");
        stand.transform().SetPosition(position);
        AddPart(stand, "Post", box, lit, {0, -1, 0});
        MeshRenderer& spool = AddPart(stand, "Spool", sphere, stands.size() % 7 == 0 ? glass : yarn, {0, 0.5f, 0});
        if (stands.size() % 5 == 0) spool.castShadows = false;
        stands.push_back(&stand);
    }

    GameObject& AnyStand() { return *stands[static_cast<std::size_t>(random.Range(0, static_cast<int>(stands.size())))]; }

    MeshRenderer& AnyRenderer() {
        const auto& all = scene.renders().MeshRenderers();
        return *all[static_cast<std::size_t>(random.Range(0, static_cast<int>(all.size())))];
    }

    // Builds the frame both ways and compares them, and every listed renderer's IsVisible.
    void Compare(const std::string& where) {
        const Reference expected = BruteForce(scene, system.Shaders(), *camera, light->ToFrameLight());
        const FrameSubmission& got = system.BuildFrame(scene);
        ASSERT_EQ(got.instances.size(), expected.frame.instances.size()) << where;
        for (std::size_t i = 0; i < got.instances.size(); ++i)
            ASSERT_TRUE(SameMatrix(got.instances[i].model, expected.frame.instances[i].model)) << where << " instance " << i;
        ExpectSameItems(got.opaqueItems, expected.frame.opaqueItems, where + " opaque");
        ExpectSameItems(got.transparentItems, expected.frame.transparentItems, where + " transparent");
        EXPECT_TRUE(SameMatrix(got.shadows.lightViewProjection, expected.frame.shadows.lightViewProjection))
            << where << ": the shadow map is fitted to other casters";
        for (const MeshRenderer* r : scene.renders().MeshRenderers()) {
            const bool inView = std::find(expected.visible.begin(), expected.visible.end(), r) != expected.visible.end();
            ASSERT_EQ(r->IsVisible(), inView) << where << ": " << r->gameObject().Name();
        }
    }

    void EndFrame() { scene.Step(1.0f / 60.0f); }
};

TEST_F(GridFixture, FramesMatchATestOfEveryRendererThroughEveryKindOfChange) {
    Compare("first frame");
    ASSERT_GT(system.CulledLastFrame(), 0);
    for (int step = 0; step < 300; ++step) {
        const std::string where = "step " + std::to_string(step);
        switch (step % 12) {
        case 0:  // a stand moves (its parts with it), maybe far out of view
            AnyStand().transform().SetPosition({Range(-20, 20), Range(-130, 10), Range(-5, 5)});
            break;
        case 1:  // a part moves on its own
            AnyRenderer().transform().SetLocalPosition({Range(-2, 2), Range(-2, 2), 0});
            break;
        case 2:  // a new stand
            AddStand({Range(-15, 15), Range(-120, 5), 0});
            break;
        case 3: {  // a stand is destroyed: gone from this frame's drawing and casters already
            GameObject& stand = AnyStand();
            std::erase(stands, &stand);
            scene.Destroy(stand);
            Compare(where + " (leaving)");
            EndFrame();
            break;
        }
        case 4:  // disabled, or back
            AnyRenderer().SetEnabled(false);
            AnyStand().SetActive(step % 24 == 4);
            break;
        case 5:  // another mesh, or none
            AnyRenderer().SetMesh(step % 24 == 5 ? nullptr : box);
            break;
        case 6: {  // a mesh edited in place grows
            MeshRenderer& r = AnyRenderer();
            r.SetMesh(edited);
            Compare(where + " (before the edit)");
            for (glm::vec3& p : edited->positions) p *= 1.5f;
            edited->MarkModified();
            break;
        }
        case 7:  // other materials
            AnyRenderer().SetSharedMaterial(step % 24 == 7 ? glass : lit);
            AnyRenderer().GetMaterial().SetQueue(step % 36 == 7 ? RenderQueue::Transparent : RenderQueue::Opaque);
            break;
        case 8: {  // a shadow flag changes on a renderer in view
            for (MeshRenderer* r : scene.renders().MeshRenderers())
                if (r->IsVisible()) {
                    r->castShadows = !r->castShadows;
                    break;
                }
            break;
        }
        case 9:  // the camera moves down the level, or jumps back up
            camera->transform().Translate({0, step % 48 == 9 ? 60.0f : -6.0f, 0});
            break;
        case 10:  // the farthest caster leaves the scene: the shadow bounds shrink
            for (GameObject* stand : stands)
                if (stand->transform().Position().y < -100.0f) {
                    std::erase(stands, stand);
                    scene.DestroyImmediate(*stand);
                    break;
                }
            break;
        case 11:  // a part taken over by another stand
            AnyRenderer().transform().SetParent(&AnyStand().transform(), step % 2 == 0);
            break;
        }
        Compare(where);
        if (HasFatalFailure()) return;
        EndFrame();
    }
}

TEST_F(GridFixture, OutOfViewRenderersAreNotVisitedButStillCastShadows) {
    system.BuildFrame(scene);
    // Roughly the three rows in view out of forty; the grid lists every renderer.
    EXPECT_LT(system.RenderersLastFrame(), 200);
    EXPECT_EQ(scene.renders().Grid().Count(), scene.renders().MeshRenderers().size());
    const glm::mat4 before = system.LastFrame().shadows.lightViewProjection;
    // The lowest rows, far below the view, leave: the shadow map fits the rest.
    for (GameObject* stand : stands)
        if (stand->transform().Position().y < -100.0f) scene.DestroyImmediate(*stand);
    system.BuildFrame(scene);
    EXPECT_FALSE(SameMatrix(before, system.LastFrame().shadows.lightViewProjection));
}

} // namespace
