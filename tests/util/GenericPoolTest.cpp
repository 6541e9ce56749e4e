/*
 * Checks a pool component that hands out copies of a template and takes them back, on a scene
 * stepped by hand. The fixture builds a holder object that carries the pool and is also the parent
 * its copies return to; the tests then take copies by position, parent or delay and send them
 * back. They look at which copy comes out, whether it is active and where it sits. Copies live in
 * the scene, so the pool also has to notice when the scene destroys them.
 */
#include "util/GenericPool.h"

#include <gtest/gtest.h>

using namespace sk;
using namespace sk::engine;

namespace {

class Stitch : public Component {};

struct PoolFixture {
    // Declared first, since holder is created from it and refers to an object inside it.
    Scene scene;
    GameObject& holder = scene.CreateObject("pool");
    GenericPool<Stitch>* pool = nullptr;

    explicit PoolFixture(int size) {
        // Off the origin, so a copy at world zero can be told from one at the holder's own zero.
        holder.transform().SetPosition({0, -5, 0});
        Template stitch;
        stitch.name = "stitch";
        stitch.localScale = glm::vec3(0.5f);
        stitch.With<Stitch>();
        // AddComponent returns before poolSize and poolObject are set, so the fill has to wait for
        // them; the tests expect it done once the batch has ended.
        scene.BuildBatch([&] {
            pool = &holder.AddComponent<GenericPool<Stitch>>();
            pool->poolSize = size;
            pool->poolObject = stitch;
            pool->poolParent = &holder.transform();
        });
    }
};

void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(GenericPoolTest, CreationFillsInactiveCopiesUnderTheParent) {
    PoolFixture f(3);
    EXPECT_EQ(f.pool->SpareCount(), 3);
    EXPECT_EQ(f.holder.transform().childCount(), 3);
    ExpectVec(f.pool->scale, glm::vec3(0.5f));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.holder.transform().GetChild(i)->gameObject().ActiveSelf());
}

TEST(GenericPoolTest, EmptyPoolCreatesThenReusesTheSameCopy) {
    PoolFixture f(0);
    EXPECT_EQ(f.pool->SpareCount(), 0);
    Stitch* first = f.pool->GetObjectFromPool(glm::vec3(1, 2, 3));
    ASSERT_NE(first, nullptr);
    ExpectVec(first->transform().Position(), {1, 2, 3});
    EXPECT_TRUE(first->gameObject().ActiveInHierarchy());
    f.pool->SendToPool(first, true);
    Stitch* again = f.pool->GetObjectFromPool(glm::vec3(4, 5, 6));
    EXPECT_EQ(again, first);
    ExpectVec(again->transform().Position(), {4, 5, 6});
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    // The holder and one copy make two; a second copy would give three.
    EXPECT_EQ(f.scene.ObjectCount(), 2) << "no further copies were made";
}

TEST(GenericPoolTest, LastSentBackIsHandedOutFirst) {
    PoolFixture f(0);
    Stitch* a = f.pool->GetObjectFromPool(glm::vec3(0));
    Stitch* b = f.pool->GetObjectFromPool(glm::vec3(0));
    ASSERT_NE(a, b);
    f.pool->SendToPool(a, true);
    f.pool->SendToPool(b, true);
    EXPECT_EQ(f.pool->GetObjectFromPool(glm::vec3(0)), b);
    EXPECT_EQ(f.pool->GetObjectFromPool(glm::vec3(0)), a);
}

TEST(GenericPoolTest, SentBackCopySitsInactiveAtTheOriginUnderThePoolParent) {
    PoolFixture f(1);
    GameObject& elsewhere = f.scene.CreateObject("panel");
    elsewhere.transform().SetPosition({3, 3, 3});
    Stitch* s = f.pool->GetObjectFromPool(&elsewhere.transform());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform().Parent(), &elsewhere.transform());
    s->transform().SetLocalScale(glm::vec3(9.0f));
    s->transform().SetPosition({7, 8, 9});
    // Both flag values must give the same resting place. The take at the end of each pass puts the
    // copy back at (7, 8, 9), so the second pass does not start from the origin.
    for (bool reset : {true, false}) {
        f.pool->SendToPool(s, reset);
        EXPECT_FALSE(s->gameObject().ActiveSelf());
        EXPECT_EQ(s->transform().Parent(), &f.holder.transform());
        ExpectVec(s->transform().Position(), {0, 0, 0});
        s = f.pool->GetObjectFromPool(glm::vec3(7, 8, 9));
    }
    ExpectVec(s->transform().LocalScale(), glm::vec3(0.5f));  // taking restores the template scale
}

TEST(GenericPoolTest, TakingFromAParentKeepsWorldPlacement) {
    PoolFixture f(0);
    GameObject& panel = f.scene.CreateObject("panel");
    panel.transform().SetPosition({10, 0, 0});
    Stitch* s = f.pool->GetObjectFromPool(&panel.transform());
    ASSERT_NE(s, nullptr);
    // The copy stays at the holder's (0, -5, 0) and does not jump to the panel's (10, 0, 0):
    // changing parent must not move it in the world.
    ExpectVec(s->transform().Position(), f.holder.transform().Position());
    ExpectVec(s->transform().LocalScale(), glm::vec3(0.5f));
}

TEST(GenericPoolTest, TimedSendBackCountsRealTime) {
    PoolFixture f(1);
    f.scene.SetTimeScale(0.0f);
    Stitch* s = f.pool->GetObjectFromPool(1.0f);
    ASSERT_NE(s, nullptr);
    s->transform().SetPosition({5, 5, 5});
    // 59 steps make about 0.983 s, just short of the delay. Two more follow because 60 float steps
    // of 1/60 may sum to slightly under 1.
    for (int i = 0; i < 59; ++i) f.scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(s->gameObject().ActiveSelf());
    f.scene.Step(1.0f / 60.0f);
    f.scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(s->gameObject().ActiveSelf());
    EXPECT_EQ(f.pool->SpareCount(), 1);
    ExpectVec(s->transform().Position(), {0, 0, 0});
}

TEST(GenericPoolTest, SendingTheSameCopyTwiceKeepsOneEntry) {
    PoolFixture f(0);
    Stitch* s = f.pool->GetObjectFromPool(glm::vec3(0));
    f.pool->SendToPool(s, true);
    f.pool->SendToPool(s, true);
    EXPECT_EQ(f.pool->SpareCount(), 1);
    // The single entry serves this take; the next one finds the pool empty and must get a new
    // copy.
    Stitch* a = f.pool->GetObjectFromPool(glm::vec3(0));
    Stitch* b = f.pool->GetObjectFromPool(glm::vec3(0));
    EXPECT_NE(a, b) << "two callers never share one copy";
}

TEST(GenericPoolTest, CopiesDestroyedByTheSceneAreForgotten) {
    PoolFixture f(2);
    Stitch* taken = f.pool->GetObjectFromPool(0.5f);
    ASSERT_NE(taken, nullptr);
    // A level clear destroys the spare copies and the one in use.
    while (f.holder.transform().childCount() > 0) f.scene.DestroyImmediate(f.holder.transform().GetChild(0)->gameObject());
    EXPECT_EQ(f.pool->SpareCount(), 0);
    EXPECT_EQ(f.pool->PendingCount(), 0);
    // One second runs past the 0.5 s delay of the first take, so a return left pending would now
    // touch a destroyed copy.
    for (int i = 0; i < 60; ++i) f.scene.Step(1.0f / 60.0f);
    Stitch* fresh = f.pool->GetObjectFromPool(glm::vec3(1, 1, 1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().ActiveSelf());
}
