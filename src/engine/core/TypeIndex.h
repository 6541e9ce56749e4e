#pragma once

#include <cstddef>

namespace sk::engine {

// Dense indices of types, counted per Family from 0 and given out on first use, so a
// registry of Family can keep its entries in a vector indexed by type.
template <class Family>
std::size_t NextTypeIndex() {
    static std::size_t next = 0;
    return next++;
}
template <class Family, class T>
std::size_t TypeIndex() {
    static const std::size_t index = NextTypeIndex<Family>();
    return index;
}

}  // namespace sk::engine
