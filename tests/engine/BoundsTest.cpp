/*
 * Checks the box arithmetic of Bounds, which is built from a centre and a full size, including
 * growth, containment and overlap at the very edge.
 */
#include "engine/physics/Bounds.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(BoundsTest, MinMaxContainsAndEncapsulate) {
    // Half the size is (1, 2, 3), so the box runs from 0 to 2, -1 to 3 and -2 to 4.
    Bounds b({1, 1, 1}, {2, 4, 6});
    EXPECT_EQ(b.Min(), glm::vec3(0, -1, -2));
    EXPECT_EQ(b.Max(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(b.Contains({2, 3, 4}));
    EXPECT_FALSE(b.Contains({2.01f, 0, 0}));
    b.Encapsulate(glm::vec3(-4, 0, 0));
    EXPECT_EQ(b.Min(), glm::vec3(-4, -1, -2));
    EXPECT_EQ(b.Max(), glm::vec3(2, 3, 4));
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_FLOAT_EQ(b.Max().y, 10.5f);
    EXPECT_EQ(b.ClosestPoint({100, 0, 0}), glm::vec3(2, 0, 0));
}

TEST(BoundsTest, IntersectsIncludesTouching) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    // The second box starts at 2.1 - 1 = 1.1, past this one's edge at 1.
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({0, 0, -3}, {2, 2, 2})));
}
