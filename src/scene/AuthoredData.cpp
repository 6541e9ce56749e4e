/*
 * Loads the game's data tables one after another into a single object and stops at the first
 * failure. Load passes each table's loading step to Loader::Take as a lambda, so a file is not
 * read until Take has seen that no earlier error stands. The caller gets either the complete set
 * or that first error, not a half-filled set.
 */
#include "scene/AuthoredData.h"

#include <optional>
#include <utility>

namespace sk {

namespace {

// Moves a loaded table into place, or keeps the first error; after an error nothing more
// is loaded.
class Loader {
public:
    // load must return a result with Ok, Value and Error. When it fails, into keeps its default
    // value.
    template <typename T, typename LoadFunction>
    void Take(T& into, LoadFunction&& load) {
        // This has to come before load(): if the palette fails, the levels are not read and the
        // palette's error is not overwritten.
        if (error) return;
        auto result = load();
        if (result.Ok()) {
            into = std::move(result.Value());
        } else {
            error = result.Error();
        }
    }

    // Empty as long as every table so far has loaded.
    std::optional<DataError> error;
};

} // namespace

DataResult<AuthoredData> AuthoredData::Load(const std::filesystem::path& dataFolder) {
    AuthoredData data;
    Loader loader;
    // One line per table; a new table adds its field above and its line here.
    loader.Take(data.gameSettings, [&] { return GameSettings::Load(dataFolder / "config" / "settings.json"); });
    loader.Take(data.palette, [&] { return Palette::Load(dataFolder / "config" / "palette.json"); });
    loader.Take(data.levels, [&] { return LevelCatalog::Load(dataFolder / "levels"); });
    loader.Take(data.scene, [&] { return SceneConfig::Load(dataFolder / "config" / "scene.json"); });
    loader.Take(data.economy, [&] { return EconomyData::Load(dataFolder); });
    loader.Take(data.screens, [&] { return ScreenData::Load(dataFolder); });
    loader.Take(data.puzzle, [&] { return PuzzleConfig::Load(dataFolder / "config" / "puzzle.json"); });
    loader.Take(data.knit, [&] { return KnitConfig::Load(dataFolder / "config" / "knit.json"); });
    loader.Take(data.look, [&] { return PuzzleLook::Load(dataFolder / "config" / "look.json"); });
    loader.Take(data.tutorial, [&] { return TutorialConfig::Load(dataFolder / "config" / "tutorial.json"); });
    loader.Take(data.audio, [&] { return AudioConfig::Load(dataFolder / "config" / "audio.json"); });
    // Takes the root folder, since it reads from both retention/ and ui/.
    loader.Take(data.retention, [&] { return RetentionData::Load(dataFolder); });
    loader.Take(data.quality, [&] { return QualityConfig::Load(dataFolder / "config" / "quality.json"); });
    loader.Take(data.spriteAnimations,
                [&] { return SpriteAnimationSets::Load(dataFolder / "config" / "sprite_animations.json"); });
    loader.Take(data.leaderboard, [&] { return LeaderboardConfig::Load(dataFolder); });
    if (loader.error) return *loader.error;
    return data;
}

} // namespace sk
