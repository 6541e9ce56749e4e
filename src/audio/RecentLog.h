#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace sk {

// The last Capacity entries of a stream of events, oldest first; older ones drop out.
// Kept by the sound and haptics players for the harness's dump.
template <class T, std::size_t Capacity>
class RecentLog {
public:
    static_assert(Capacity > 0);

    // Appends an entry, dropping the oldest when full.
    void Add(T entry) {
        if (_entries.size() == Capacity) _entries.pop_front();
        _entries.push_back(std::move(entry));
    }
    // The entries kept, oldest first.
    const std::deque<T>& Entries() const { return _entries; }
    // Forgets every entry.
    void Clear() { _entries.clear(); }

private:
    std::deque<T> _entries;
};

} // namespace sk
