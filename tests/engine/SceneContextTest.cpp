#include "engine/core/SceneContext.h"

#include <gtest/gtest.h>

namespace sk::engine {
namespace {

struct Rollers {};
struct Walls {};

TEST(SceneContextTest, OneObjectPerTypeAndOnlyItsOwnerClearsIt) {
    SceneContext context;
    Rollers first, second;
    Walls walls;
    EXPECT_EQ(context.Get<Rollers>(), nullptr);
    context.Set(&first);
    context.Set(&walls);
    EXPECT_EQ(context.Get<Rollers>(), &first);
    EXPECT_EQ(context.Get<Walls>(), &walls);

    // A newer one replaces the first; the first going away leaves the newer in place.
    context.Set(&second);
    context.Clear(&first);
    EXPECT_EQ(context.Get<Rollers>(), &second);
    context.Clear(&second);
    EXPECT_EQ(context.Get<Rollers>(), nullptr);
    EXPECT_EQ(context.Get<Walls>(), &walls);
}

}  // namespace
}  // namespace sk::engine
