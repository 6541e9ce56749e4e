/*
 * Runs a pool of whole game objects through taking, sending back and timed return. Unlike the
 * component pool in GenericPoolTest.cpp, a returned copy is switched off and put under the pool
 * parent but left at its position. Taking a copy again restores the template scale.
 */
#include "util/ObjectPool.h"

#include <gtest/gtest.h>

using namespace sk;
using namespace sk::engine;

namespace {

struct PoolFixture {
    Scene scene;
    GameObject& holder = scene.CreateObject("icons");
    ObjectPool* pool = nullptr;

    explicit PoolFixture(int size) {
        Template icon;
        icon.name = "icon";
        icon.localScale = glm::vec3(2.0f);
        scene.BuildBatch([&] {
            pool = &holder.AddComponent<ObjectPool>();
            pool->poolSize = size;
            pool->poolObject = icon;
            pool->poolParent = &holder.transform();
        });
    }
};

}  // namespace

TEST(ObjectPoolTest, SentBackCopyKeepsItsLastPosition) {
    PoolFixture f(1);
    GameObject* icon = f.pool->GetObjectFromPool();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->ActiveSelf());
    icon->transform().SetPosition({4, 5, 6});
    f.pool->SendToPool(icon, true);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(icon->transform().Parent(), &f.holder.transform());
    EXPECT_EQ(icon->transform().Position(), glm::vec3(4, 5, 6));
}

TEST(ObjectPoolTest, EmptyPoolMakesCopiesAndStackIsLastInFirstOut) {
    PoolFixture f(0);
    GameObject* a = f.pool->GetObjectFromPool();
    GameObject* b = f.pool->GetObjectFromPool();
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->transform().Parent(), &f.holder.transform());
    f.pool->SendToPool(a);
    f.pool->SendToPool(b);
    // b went in last, so it comes out first and a stays behind.
    EXPECT_EQ(f.pool->GetObjectFromPool(), b);
    // Differs from the template's 2, so the last check shows that taking resets the scale.
    b->transform().SetLocalScale(glm::vec3(1.0f));
    f.pool->SendToPool(b);
    GameObject* again = f.pool->GetObjectFromPool();
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->transform().LocalScale(), glm::vec3(2.0f));
}

TEST(ObjectPoolTest, TimedSendBackKeepsPositionAndIgnoresTimeScale) {
    PoolFixture f(0);
    f.scene.SetTimeScale(0.0f);
    GameObject* icon = f.pool->GetObjectFromPool(0.5f);
    icon->transform().SetPosition({1, 2, 3});
    // 31 steps make about 0.517 s, past the 0.5 s delay, while scaled time stands still.
    for (int i = 0; i < 31; ++i) f.scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(f.pool->SpareCount(), 1);
    EXPECT_EQ(icon->transform().Position(), glm::vec3(1, 2, 3));
}
