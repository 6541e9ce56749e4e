/*
 * Packs rectangles into an AtlasSkyline and checks that they stay inside, do not overlap, and go
 * to the lowest free place. Insert reports the position through its last two arguments and returns
 * false when nothing fits; Grow adds room while keeping earlier placements valid.
 */
#include "engine/render/AtlasSkyline.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using sk::engine::AtlasSkyline;

namespace {

struct Placed {
    int x, y, w, h;
};

// The strict comparisons let rectangles share an edge: spans 0 to 64 and 64 to 128 do not overlap.
bool Overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasSkyline, PlacesRectanglesInsideWithoutOverlapUntilFull) {
    AtlasSkyline packer(256, 256);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(4, 40);
    std::vector<Placed> placed;
    int failures = 0;
    // Sides average 22, so 400 rectangles ask for about 193,600 pixels against the 65,536
    // available, and some inserts must fail.
    for (int i = 0; i < 400; ++i) {
        Placed p{0, 0, size(rng), size(rng)};
        if (!packer.Insert(p.w, p.h, p.x, p.y)) {
            ++failures;
            continue;
        }
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.x + p.w, 256);
        ASSERT_LE(p.y + p.h, 256);
        for (const auto& q : placed) ASSERT_FALSE(Overlap(p, q)) << i;
        placed.push_back(p);
    }
    EXPECT_GT(failures, 0) << "the area should fill up";
    EXPECT_GT(packer.Coverage(), 0.6f);
}

TEST(AtlasSkyline, RejectsWhatDoesNotFitAndGrowingMakesRoom) {
    AtlasSkyline packer(64, 64);
    int x = 0, y = 0;
    EXPECT_FALSE(packer.Insert(65, 10, x, y));
    ASSERT_TRUE(packer.Insert(64, 64, x, y));
    EXPECT_FALSE(packer.Insert(1, 1, x, y));

    packer.Grow(128, 128);
    // Doubling both sides gives room for four 64 pixel squares. The first is already placed, so
    // exactly three more fit before the area is full.
    std::vector<Placed> placed{{0, 0, 64, 64}};
    for (int i = 0; i < 3; ++i) {
        Placed p{0, 0, 64, 64};
        ASSERT_TRUE(packer.Insert(p.w, p.h, p.x, p.y)) << i;
        for (const auto& q : placed) EXPECT_FALSE(Overlap(p, q));
        placed.push_back(p);
    }
    EXPECT_FALSE(packer.Insert(1, 1, x, y));
}

TEST(AtlasSkyline, PrefersTheLowestPlace) {
    AtlasSkyline packer(100, 100);
    int x = 0, y = 0;
    ASSERT_TRUE(packer.Insert(60, 30, x, y));
    ASSERT_TRUE(packer.Insert(40, 10, x, y));
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(packer.Insert(40, 10, x, y));  // on the lower, right-hand shelf
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 10);
}

} // namespace
