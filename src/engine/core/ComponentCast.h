#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace sk::engine {

class Component;

// dynamic_cast of a component to T, remembered per dynamic type: the first cast of each
// component class runs dynamic_cast (whose type-name compares are what make per-frame
// lookups expensive), later ones a hash lookup. A complete object of one class always has
// its T part at the same offset, so the offset is what is kept. Caches are per thread.
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) return nullptr;
    struct Match {
        bool is = false;
        std::ptrdiff_t offset = 0;  // of the T part from the Component part
    };
    thread_local std::unordered_map<const std::type_info*, Match> matches;
    char* base = reinterpret_cast<char*>(component);
    const std::type_info* type = &typeid(*component);
    auto it = matches.find(type);
    if (it == matches.end()) {
        Match m;
        if (T* cast = dynamic_cast<T*>(component)) {
            m.is = true;
            m.offset = reinterpret_cast<const char*>(cast) - base;
        }
        it = matches.emplace(type, m).first;
    }
    return it->second.is ? reinterpret_cast<T*>(base + it->second.offset) : nullptr;
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace sk::engine
