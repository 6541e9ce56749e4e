#pragma once

#include <cstdint>
#include <vector>

namespace sk::engine {

// A slot of `items` for a new entry: the last freed one (from `free`) or a new one at the
// end; the entry there is reset to T{}.
template <class T>
std::uint32_t TakeSlot(std::vector<T>& items, std::vector<std::uint32_t>& free) {
    std::uint32_t id;
    if (!free.empty()) {
        id = free.back();
        free.pop_back();
    } else {
        id = static_cast<std::uint32_t>(items.size());
        items.emplace_back();
    }
    items[id] = T{};
    return id;
}

} // namespace sk::engine
