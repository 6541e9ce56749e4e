/*
 * Checks that the generator repeats its sequence for a given seed and that its draws keep to their
 * bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

using namespace sk::engine;

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // One difference in 100 draws is enough, since two seeds may agree on a single value.
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(1);
    std::set<int> seen;
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(0.1f, 0.45f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.45f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        sum += u;
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
    }
    // The top bound is excluded, so only -2 to 2 can occur, and all five must turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.02);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives the first bound.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}
