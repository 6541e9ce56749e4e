#pragma once

#include "levels/ColorTypes.h"

namespace sk {

// The knitted chain as the pick rule sees it.
struct ChainState {
    bool isEmpty = true;                        // nothing knitted yet: any spool fits
    ColorTypes lastColorType = ColorTypes::Blue;  // the open colour
    bool isWildColor = false;                   // a rainbow spool knits: the next spool fits whatever it is
};

// A tapped stand's colours: the two painted on its spool (which the chain must match) and
// the stand's own two (which the chain opens afterwards).
struct StandColours {
    ColorTypes first = ColorTypes::Blue;
    ColorTypes second = ColorTypes::Blue;
    ColorTypes holderFirst = ColorTypes::Blue;
    ColorTypes holderSecond = ColorTypes::Blue;
};

// What a tap on a stand does to the chain.
struct PickResult {
    bool taken = false;     // false: refused (the spool shakes), chain unchanged
    bool turnOver = false;  // the spool turns over: its first colour is knitted first
    ChainState chain;       // the chain after the tap
};

// The one rule deciding whether a tapped spool is taken, used by the game and the solver:
// a rainbow spool always fits and leaves the chain as it is; while a rainbow spool knits,
// any spool fits and opens its stand's first colour; an empty chain takes any spool the
// same way; otherwise the open colour must be one of the spool's two: matching the first
// turns the spool over and opens the stand's second colour, matching the second opens the
// first.
PickResult Pick(const ChainState& chain, const StandColours& stand, bool rainbowSpool);

} // namespace sk
