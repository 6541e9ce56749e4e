/*
 * Follows a thread drawn as a tube from a start point to another object's transform. The component
 * builds the mesh along its local y axis, places its object at the start and turns it toward the
 * end, redoing this on scene steps while updateContinuously is set. The fixture wires up the
 * object and runs one step, so Start has happened before each test body. Colours go to a material
 * of the thread's own, not to the shared one.
 */
#include "puzzle/CylinderBetweenPoints.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace sk {
namespace {

const engine::PropertyId kColorA{"_ColorA"};
const engine::PropertyId kShadow{"_ColorShadow01"};

class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GameObject& object = scene.CreateObject("Thread");
        renderer = &object.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        thread = &object.AddComponent<CylinderBetweenPoints>();
        thread->radius = 0.05f;
        end = &scene.CreateObject("Stitch").transform();
        thread->endPoint = end;
        scene.Step(0.016f);  // Start
    }

    // World position of the top ring's centre (the tube's far end); the seam's duplicate
    // vertex is left out so the ring's points are evenly spread.
    glm::vec3 FarEnd() const
    {
        const engine::Mesh& mesh = thread->GetMesh();
        glm::vec3 sum(0.0f);
        int count = 0;
        // Odd indices are the top ring. With 34 vertices v runs from 1 to 31, giving 16 points and
        // skipping 33, the copy of 1. The mesh must not be empty, since count would stay 0.
        for (size_t v = 1; v + 2 < mesh.VertexCount(); v += 2, ++count) sum += mesh.positions[v];
        return thread->transform().TransformPoint(sum / static_cast<float>(count));
    }

    engine::Scene scene;
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("YarnSingle");
    // These point at objects owned by the scene above and are valid only while it keeps them.
    engine::MeshRenderer* renderer = nullptr;
    CylinderBetweenPoints* thread = nullptr;
    engine::Transform* end = nullptr;
};

TEST_F(ThreadTest, StartsHiddenWithItsOwnMaterial)
{
    EXPECT_EQ(scene.context().Get<CylinderBetweenPoints>(), thread);
    EXPECT_FALSE(renderer->Enabled());
    ASSERT_NE(thread->GetOwnMaterial(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), thread->GetOwnMaterial());
    EXPECT_NE(thread->GetOwnMaterial(), shared.get());
    EXPECT_EQ(renderer->GetMesh().get(), &thread->GetMesh());
}

TEST_F(ThreadTest, TheTubeRunsFromStartToTheStitchEveryFrame)
{
    const glm::vec3 targets[] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, 0.0f}, {0.0f, -3.0f, 0.0f}};
    for (const glm::vec3& target : targets) {
        thread->startPoint = {0.5f, 1.0f, -1.0f};
        end->SetPosition(target);
        scene.Step(0.016f);
        // 16 segments give 17 vertex pairs, the extra one closing the seam.
        EXPECT_EQ(thread->GetMesh().VertexCount(), 34u);
        EXPECT_NEAR(glm::length(thread->transform().Position() - thread->startPoint), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(FarEnd() - target), 0.0f, 1e-4f) << target.x;
    }
}

TEST_F(ThreadTest, EndsAtTheSamePointGiveAnEmptyLengthTube)
{
    thread->startPoint = {2.0f, 2.0f, 2.0f};
    // With zero distance there is no direction to normalise; the mesh must stay finite and flat,
    // and the rotation neutral.
    end->SetPosition({2.0f, 2.0f, 2.0f});
    thread->CreateCylinder();
    for (const glm::vec3& p : thread->GetMesh().positions) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
    const glm::quat r = thread->transform().Rotation();
    // q and -q are the same rotation, so identity may have a w of 1 or -1.
    EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-6f);
}

TEST_F(ThreadTest, StoppedThreadKeepsAnEmptyMesh)
{
    end->SetPosition({0.0f, 3.0f, 0.0f});
    scene.Step(0.016f);
    // Switched off before clearing, or the next step would build the tube again.
    thread->updateContinuously = false;
    thread->ClearMesh();
    scene.Step(0.016f);
    EXPECT_EQ(thread->GetMesh().VertexCount(), 0u);
    EXPECT_EQ(thread->GetMesh().indices.size(), 0u);
}

TEST_F(ThreadTest, ColouringChangesOnlyTheThread)
{
    // A second renderer on the same shared material shows whether the colour spreads beyond the
    // thread.
    engine::MeshRenderer& other = scene.CreateObject("Other").AddComponent<engine::MeshRenderer>();
    other.SetSharedMaterial(shared);
    thread->SetColor({1, 0, 0, 1}, {0.4f, 0, 0, 1});
    EXPECT_EQ(thread->GetOwnMaterial()->GetColor(kColorA), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(thread->GetOwnMaterial()->GetColor(kShadow), glm::vec4(0.4f, 0, 0, 1));
    EXPECT_FALSE(shared->HasColor(kColorA));
    EXPECT_FALSE(other.SharedMaterial()->HasColor(kColorA));
}

} // namespace
} // namespace sk
