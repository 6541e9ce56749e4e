/*
 * Tests the rule that decides whether a stand's spool may join the chain, as a table of cases.
 * Each case gives the chain, the stand's colours and whether the spool is a rainbow one, and
 * states whether it is taken, whether it turns over and what the chain looks like afterwards.
 */
#include "puzzle/PickRule.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

using C = ColorTypes;

struct PickCase {
    std::string name;
    ChainState chain;
    StandColours stand;
    bool rainbowSpool;
    bool taken;
    bool turnOver;
    bool emptyAfter;
    C openAfter;
};

// Painted Red/Blue spools on Yellow/Green stands show which pair decides and which opens.
const StandColours RedBlue{C::Red, C::Blue, C::Yellow, C::Green};

TEST(PickRule, DecidesTheTakeTheTurnAndTheNextOpenColour) {
    // The first two stand colours are compared with the chain's open colour, and the last two are
    // what the chain can open with next. Matching Red turns the spool over and opens Green;
    // matching Blue opens Yellow without a turn. An empty or wild chain takes the spool as if the
    // second colour had matched. A refused pick leaves the open colour as it was.
    const PickCase cases[] = {
        {"rainbow spool on an empty chain keeps it empty", {true, C::Pink, false}, RedBlue, true, true, false, true, C::Pink},
        {"rainbow spool keeps the open colour", {false, C::Pink, false}, RedBlue, true, true, false, false, C::Pink},
        {"after a rainbow spool anything fits", {false, C::Pink, true}, RedBlue, false, true, false, false, C::Yellow},
        {"an empty chain takes any spool", {true, C::Pink, false}, RedBlue, false, true, false, false, C::Yellow},
        {"matching the first colour turns it over", {false, C::Red, false}, RedBlue, false, true, true, false, C::Green},
        {"matching the second colour", {false, C::Blue, false}, RedBlue, false, true, false, false, C::Yellow},
        {"the stand's own colours do not match", {false, C::Yellow, false}, RedBlue, false, false, false, false, C::Yellow},
        {"no match is refused", {false, C::Navy, false}, RedBlue, false, false, false, false, C::Navy},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The chain goes in and a new state comes back in the result, so the original can still be
        // compared below.
        const PickResult result = Pick(c.chain, c.stand, c.rainbowSpool);
        EXPECT_EQ(result.taken, c.taken);
        EXPECT_EQ(result.turnOver, c.turnOver);
        EXPECT_EQ(result.chain.isEmpty, c.emptyAfter);
        EXPECT_EQ(result.chain.lastColorType, c.openAfter);
        EXPECT_EQ(result.chain.isWildColor, c.chain.isWildColor) << "the knitting, not the pick, changes it";
    }
}

} // namespace
} // namespace sk
