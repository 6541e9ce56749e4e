/*
 * Decides a tap from its arguments alone, working on a copy of the chain, so picks can be tried
 * without side effects. Clearing isWildColor is left to the caller.
 */
#include "puzzle/PickRule.h"

namespace sk {

PickResult Pick(const ChainState& chain, const StandColours& stand, bool rainbowSpool) {
    PickResult result;
    result.chain = chain;
    if (rainbowSpool) {
        result.taken = true;
        return result;
    }
    if (chain.isWildColor || chain.isEmpty) {
        result.taken = true;
        result.chain.lastColorType = stand.holderFirst;
    } else if (chain.lastColorType == stand.first) {
        // A spool with two equal colours always lands here, turned over.
        result.taken = true;
        result.turnOver = true;
        result.chain.lastColorType = stand.holderSecond;
    } else if (chain.lastColorType == stand.second) {
        result.taken = true;
        result.chain.lastColorType = stand.holderFirst;
    }
    if (result.taken) result.chain.isEmpty = false;
    return result;
}

} // namespace sk
