#include "puzzle/ChestCounterVisual.h"

#include "engine/core/Scene.h"
#include "puzzle/PuzzleLook.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// Lit segments of one digit as a string of seven 0/1 flags, segment 0 first.
std::string Lit(const ChestCounterVisual& counter, int digit)
{
    std::string s;
    for (int segment = 0; segment < 7; ++segment) s += counter.SegmentLit(digit, segment) ? '1' : '0';
    return s;
}

TEST(ChestCounterVisualTest, ShowsTheChargesInSevenSegmentDigits)
{
    engine::Scene scene;
    const PuzzleLook look = PuzzleLook::Default();
    auto& counter = scene.CreateObject("Counter").AddComponent<ChestCounterVisual>();
    counter.Build(look);

    struct Case {
        int count;
        int shown;
        const char* ones;
        const char* tens;
    };
    for (const Case c : {Case{0, 0, "1111110", "0000000"}, Case{1, 1, "0110000", "0000000"},
                         Case{2, 2, "1101101", "0000000"}, Case{7, 7, "1110000", "0000000"},
                         Case{12, 12, "1101101", "0110000"}, Case{-3, 0, "1111110", "0000000"},
                         Case{150, 99, "1111011", "1111011"}}) {
        counter.SetCount(c.count);
        EXPECT_EQ(counter.ShownCount(), c.shown) << c.count;
        EXPECT_EQ(Lit(counter, 0), c.ones) << c.count;
        EXPECT_EQ(Lit(counter, 1), c.tens) << c.count;
    }
}

} // namespace
} // namespace sk
