#include "puzzle/ChestCounterVisual.h"

#include "engine/core/Scene.h"
#include "puzzle/PuzzleLook.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// Lit segments of one digit as a string of eight 0/1 flags, segment 0 first, the flag last.
std::string Lit(const ChestCounterVisual& counter, int digit)
{
    std::string s;
    for (int segment = 0; segment < 8; ++segment) s += counter.SegmentLit(digit, segment) ? '1' : '0';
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
    // A one carries its flag, so it never reads as a capital I.
    for (const Case c : {Case{0, 0, "11111100", "00000000"}, Case{1, 1, "01100001", "00000000"},
                         Case{2, 2, "11011010", "00000000"}, Case{7, 7, "11100000", "00000000"},
                         Case{12, 12, "11011010", "01100001"}, Case{-3, 0, "11111100", "00000000"},
                         Case{150, 99, "11110110", "11110110"}}) {
        counter.SetCount(c.count);
        EXPECT_EQ(counter.ShownCount(), c.shown) << c.count;
        EXPECT_EQ(Lit(counter, 0), c.ones) << c.count;
        EXPECT_EQ(Lit(counter, 1), c.tens) << c.count;
    }
}

} // namespace
} // namespace sk
