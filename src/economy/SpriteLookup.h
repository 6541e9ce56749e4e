#pragma once

#include <functional>
#include <string_view>

namespace sk::engine {
struct Sprite;
}

namespace sk {

// Resolves an atlas sprite name ("icons/coin"); may return null (headless runs have no
// atlas, and images then draw flat colours).
using SpriteLookup = std::function<const engine::Sprite*(std::string_view name)>;

} // namespace sk
