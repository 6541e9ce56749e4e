#pragma once

#include "util/DataError.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {
class SpriteAtlas;
struct Sprite;
}

namespace sk {

// How an animation runs past its last frame.
enum class SpriteAnimationType : std::int32_t { Looping = 0, PlayOnce = 1 };

// One frame-by-frame animation: its name (exact, case-sensitive), frames per second, the
// sprites in order and whether it loops.
struct SpriteAnimation {
    std::string Name;
    std::int32_t FPS = 10;
    std::vector<const engine::Sprite*> Frames;
    SpriteAnimationType Type = SpriteAnimationType::Looping;
};

// A set of animations played by name; the first is the default one.
struct SpriteAnimationObject {
    SpriteAnimationObject() { SpriteAnimations.reserve(5); }
    std::vector<SpriteAnimation> SpriteAnimations;
};

// The authored animation sets (data/config/sprite_animations.json): per set name, its
// animations with their frames named by atlas sprite.
struct SpriteAnimationSets {
    struct Animation {
        std::string name;
        std::int32_t fps = 10;
        SpriteAnimationType type = SpriteAnimationType::Looping;
        std::vector<std::string> frames;
    };
    std::map<std::string, std::vector<Animation>, std::less<>> sets;

    // The set's animations with their sprites found by name (a name the lookup lacks, or a
    // missing lookup, gives a null frame: nothing is drawn for it); an unknown set is empty.
    SpriteAnimationObject Resolve(std::string_view set,
                                  const std::function<const engine::Sprite*(const std::string&)>& lookup) const;
    // The same with the sprites of an atlas (null: every frame null), shared by its animators.
    std::shared_ptr<const SpriteAnimationObject> Resolve(std::string_view set, const engine::SpriteAtlas* atlas) const;

    // Reads and validates a file (every animation named, unique in its set, 1 to 60 frames per
    // second, at least one frame, type Looping or PlayOnce).
    static DataResult<SpriteAnimationSets> Load(const std::filesystem::path& path);
    static DataResult<SpriteAnimationSets> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
