// Every authored configuration reader, each given the same text.

#include "FuzzSupport.h"
#include "audio/AudioConfig.h"
#include "economy/EconomyData.h"
#include "engine/render/AtlasIndex.h"
#include "engine/tween/AnimationCurve.h"
#include "game_flow/GameSettings.h"
#include "game_flow/SceneConfig.h"
#include "levels/LevelCheck.h"
#include "platform/ServicesConfig.h"
#include "puzzle/KnitConfig.h"
#include "puzzle/Palette.h"
#include "puzzle/PuzzleConfig.h"
#include "puzzle/PuzzleLook.h"
#include "puzzle/TutorialConfig.h"

// Gives one input to each parser in turn, so a single corpus serves them all. The results are
// dropped: a refused text is an ordinary outcome, and only a crash or a sanitizer report ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const std::string_view text = fuzz::Text(data, size);
    const std::string file = "config.json";
    PuzzleConfig::Parse(text, file);
    KnitConfig::Parse(text, file);
    TutorialConfig::Parse(text, file);
    PuzzleLook::Parse(text, file);
    Palette::Parse(text, file);
    GameSettings::Parse(text, file);
    SceneConfig::Parse(text, file);
    AudioConfig::Parse(text, file);
    LevelCheckRules::Parse(text, file);
    // This reader takes four texts, and the one input fills every place.
    EconomyData::Parse(text, text, text, text);
    engine::AnimationCurve::FromJson(text);
    engine::AtlasIndex atlas;
    engine::AtlasIndex::Parse(text, atlas);
    // The services reader takes a path instead of text, so the input is written to a scratch file,
    // replacing the previous run's, before it is loaded.
    const std::filesystem::path services = fuzz::Scratch() / "services.json";
    fuzz::WriteInput(services, data, size);
    platform::ServicesConfig::Load(services);
    return 0;
}
