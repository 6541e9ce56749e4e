/*
 * Checks the bounds and scale helpers on box meshes placed in a scene, and the axis flags of
 * AnimData. The bounds tests build small hierarchies whose merged box can be worked out by hand,
 * then compare corners or the returned scale. The AnimData test needs no scene and runs a table of
 * flag sets.
 */
#include "util/AnimData.h"
#include "util/BoundCalculator.h"

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace {

// Objects carrying box meshes of a given size at given positions.
class BoundsFixture : public ::testing::Test {
protected:
    engine::GameObject& Box(const char* name, glm::vec3 size, glm::vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        // The position is in world space, so a child's place does not depend on its parent: the
        // grandchild below stays at x 0 although its parent is at x 5.
        object.transform().SetPosition(position);
        object.AddComponent<engine::MeshRenderer>().SetMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(size)));
        return object;
    }
    static void ExpectBox(const engine::Bounds& b, glm::vec3 min, glm::vec3 max) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.Min()[i], min[i], 1e-5f) << "min axis " << i;
            EXPECT_NEAR(b.Max()[i], max[i], 1e-5f) << "max axis " << i;
        }
    }
    engine::Scene scene;
};

TEST_F(BoundsFixture, OneObjectTakesItsOwnRendererAndEveryDescendant) {
    engine::GameObject& root = Box("Root", glm::vec3(2.0f), {0, 0, 0});
    engine::GameObject& child = Box("Child", glm::vec3(1.0f), {5, 0, 0}, &root);
    Box("Grandchild", glm::vec3(1.0f), {0, 0, -6}, &child);
    // Each side comes from a different box: x from the root's -1 to the child's 5.5, y from the
    // root, z from the grandchild's -6.5 to the root's 1.
    ExpectBox(BoundCalculator::GetBounds(root), {-1, -1, -6.5f}, {5.5f, 1, 1});

    // The list form leaves the listed objects' own renderers out.
    ExpectBox(BoundCalculator::GetBounds(std::vector<engine::GameObject*>{&root}), {-0.5f, -0.5f, -6.5f},
              {5.5f, 0.5f, 0.5f});
    // Without descendants the list form has nothing to merge and gives an empty box at the origin,
    // not one at the object's y of 9.
    engine::GameObject& lone = Box("Lone", glm::vec3(1.0f), {0, 9, 0});
    const engine::Bounds none = BoundCalculator::GetBounds(std::vector<engine::GameObject*>{&lone});
    EXPECT_EQ(none.center, glm::vec3(0.0f));
    EXPECT_EQ(none.extents, glm::vec3(0.0f));
}

TEST_F(BoundsFixture, UnitScaleFitsWidthAndDepthAndFollowsTheTighterFitWithoutAHeight) {
    engine::GameObject& model = Box("Model", {4, 1, 1}, {0, 0, 0});
    // A height of -1 means none is given. Width fits at 2/4 = 0.5 and depth at 2/1 = 2, and y
    // takes the smaller of the two, 0.5.
    const glm::vec3 proportional = BoundCalculator::SetUnitScale(model, 2, -1, 2);
    EXPECT_NEAR(proportional.x, 0.5f, 1e-5f);
    EXPECT_NEAR(proportional.y, 0.5f, 1e-5f);
    EXPECT_NEAR(proportional.z, 2.0f, 1e-5f);
    EXPECT_EQ(model.transform().LocalScale(), glm::vec3(1.0f)) << "the caller applies the scale";

    model.transform().SetLocalScale({2, 3, 1});
    const glm::vec3 fixedHeight = BoundCalculator::SetUnitScale(model, 4, 5, 1);
    // Bounds are now 8 x 3 x 1 in the world: x 4/8 of 2, y 5 times 3, z 1/1 of 1.
    EXPECT_NEAR(fixedHeight.x, 1.0f, 1e-5f);
    // A given height multiplies the current y scale and is not a size to fit; fitting the 3-high
    // box to 5 would give 5 here, not 15.
    EXPECT_NEAR(fixedHeight.y, 15.0f, 1e-5f);
    EXPECT_NEAR(fixedHeight.z, 1.0f, 1e-5f);
}

// With All set, the single axes read false even if their own flag is set, so X with All enables
// only All.
TEST(AnimData, AllOverridesTheSingleAxes) {
    struct Case {
        std::int32_t flags;
        bool x, y, z, all;
    };
    const Case cases[] = {
        {AnimData::X | AnimData::All, false, false, false, true},
        {AnimData::X | AnimData::Z, true, false, true, false},
        {AnimData::Y, false, true, false, false},
        {0, false, false, false, false},
    };
    for (const Case& c : cases) {
        AnimData data;
        // The flags must be in place before Init, as the enabled values are read after it.
        data.animVector = c.flags;
        data.Init();
        EXPECT_EQ(data.EnabledX(), c.x) << c.flags;
        EXPECT_EQ(data.enabledX, c.x) << c.flags;
        EXPECT_EQ(data.enabledY, c.y) << c.flags;
        EXPECT_EQ(data.enabledZ, c.z) << c.flags;
        EXPECT_EQ(data.EnabledAll(), c.all) << c.flags;
    }
}

} // namespace
} // namespace sk
