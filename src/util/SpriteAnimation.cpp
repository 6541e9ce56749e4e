/*
 * Turns the authored JSON into animation sets and a named set into an object ready to play. Load
 * and Parse differ only in where the text comes from: both stop at a document that does not parse
 * and hand the rest to Read, which checks every entry and gives back either the sets or an error.
 * Resolve is a separate, later step that swaps frame names for sprite pointers, so loading needs
 * no atlas.
 */
#include "util/SpriteAnimation.h"

#include "engine/ui/SpriteAtlas.h"
#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <set>

namespace sk {

namespace {

// Walks the sets through JsonRead, which records failures, and looks at the outcome only at the
// end through root. A half-read animation may therefore sit in out for a while, but out is
// returned only when root reports no failure.
DataResult<SpriteAnimationSets> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    SpriteAnimationSets out;
    const JsonRead sets = root.Field("sets");
    const JsonRead::Json* node = &document;
    if (!sets.Failed() && node->contains("sets") && (*node)["sets"].is_object()) {
        for (const auto& [setName, value] : (*node)["sets"].items()) {
            (void)value;
            std::vector<SpriteAnimationSets::Animation> animations;
            std::set<std::string> names;
            const JsonRead list = sets.Field(setName);
            const bool ok = list.ForEach([&](const JsonRead& at) {
                SpriteAnimationSets::Animation a;
                // An empty name fails before it reaches the insert. With "Idle" authored twice in
                // one set, the second insert returns false and fails that entry; names is new for
                // each set, so two sets may share a name.
                if (at.ReadField("name", a.name) && (a.name.empty() || !names.insert(a.name).second))
                    at.Field("name").Fail("must be a name not used before in the set");
                at.Field("fps").ReadInRange(a.fps, 1, 60, "a frame rate");
                std::string type;
                if (at.ReadField("type", type)) {
                    if (type == "Looping") a.type = SpriteAnimationType::Looping;
                    else if (type == "PlayOnce") a.type = SpriteAnimationType::PlayOnce;
                    else at.Field("type").Fail("expected Looping or PlayOnce, found '" + type + "'");
                }
                if (at.ReadField("frames", a.frames) && a.frames.empty()) at.Field("frames").Fail("needs a frame");
                // Added even when a field failed, so an empty list below means the set had no
                // entries at all.
                animations.push_back(std::move(a));
            });
            if (ok && animations.empty()) list.Fail("needs an animation");
            out.sets[setName] = std::move(animations);
        }
    } else if (!sets.Failed()) {
        sets.Fail("expected an object of animation sets");
    }
    if (root.Failed()) return *root.Error();
    return out;
}

} // namespace

// The map's std::less<> lets the string_view be looked up without building a string. Each frame
// name yields one entry, null or not, so the frame count and with it the timing stay as authored.
SpriteAnimationObject SpriteAnimationSets::Resolve(
    std::string_view set, const std::function<const engine::Sprite*(const std::string&)>& lookup) const {
    SpriteAnimationObject object;
    const auto it = sets.find(set);
    if (it == sets.end()) return object;
    for (const Animation& a : it->second) {
        SpriteAnimation animation{a.name, a.fps, {}, a.type};
        for (const std::string& frame : a.frames) animation.Frames.push_back(lookup ? lookup(frame) : nullptr);
        object.SpriteAnimations.push_back(std::move(animation));
    }
    return object;
}

std::shared_ptr<const SpriteAnimationObject> SpriteAnimationSets::Resolve(std::string_view set,
                                                                          const engine::SpriteAtlas* atlas) const {
    // The atlas is used only during this call, but the frames keep plain pointers to its sprites,
    // which must outlive the shared object.
    return std::make_shared<const SpriteAnimationObject>(Resolve(set, [atlas](const std::string& name) {
        return atlas ? atlas->Find(name) : nullptr;
    }));
}

DataResult<SpriteAnimationSets> SpriteAnimationSets::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<SpriteAnimationSets> SpriteAnimationSets::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
