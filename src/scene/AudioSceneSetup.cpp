/*
 * Builds the scene's sound and haptic objects and wires them together. The mute watcher is made
 * first, because the music player and the sound controller both take a pointer to its MuteChanged;
 * the music player comes next, because the sound controller refers to it. Clips are fetched from
 * the sound bank by their configured names.
 */
#include "scene/AudioSceneSetup.h"

#include "audio/AudioController.h"
#include "audio/BGMController.h"
#include "audio/DeviceMuteWatcher.h"
#include "audio/GameAudio.h"
#include "audio/HapticManager.h"
#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "platform/audio/SoundBank.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

namespace sk {

namespace {

// The named clips that the bank has (a missing one is logged by the bank and left out).
std::vector<platform::AudioClipPtr> Clips(const platform::SoundBank& bank, const std::vector<std::string>& names) {
    // Missing clips leave no gap, so the result can be shorter than names and its indexes need not
    // match the config's.
    std::vector<platform::AudioClipPtr> clips;
    for (const std::string& name : names)
        if (auto clip = bank.Get(name)) clips.push_back(std::move(clip));
    return clips;
}

} // namespace

AudioSceneObjects AddAudioObjects(GameSceneBuild& build, GameAudio& audio) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const AudioConfig& config = context.data.audio;
    AudioSceneObjects objects;

    auto& watcher = scene.CreateObject("DeviceMuteWatcher").AddComponent<DeviceMuteWatcher>(*context.services.deviceMute);
    objects.deviceMuteWatcher = &watcher;

    auto& bgm = scene.CreateObject("BGMController")
                    .AddComponent<BGMController>(context.prefs, *context.services.deviceMute, audio.mixer, config.music);
    bgm.mainBGMClip = audio.bank.Get(config.music.mainBGMClip);
    bgm.BGMClips = Clips(audio.bank, config.music.BGMClips);
    bgm.ambianceClips = Clips(audio.bank, config.music.ambianceClips);
    // This points into the watcher component, so the watcher must live as long as the controllers
    // that use it.
    bgm.muteChanged = &watcher.MuteChanged;
    objects.bgmController = &bgm;

    auto& controller = scene.CreateObject("AudioController")
                           .AddComponent<AudioController>(context.prefs, *context.services.deviceMute, audio.mixer,
                                                          audio.bank, config);
    controller.bgmController = &bgm;
    controller.muteChanged = &watcher.MuteChanged;
    // Before any Awake: the feature switches (rank -500) may switch sound or music off before
    // they set up.
    controller.FollowGameSettings();
    objects.audioController = &controller;

    // Goes through the shared helper, so a build that already has a haptic manager does not get a
    // second one.
    objects.hapticManager = &AddHapticObjects(build);

    return objects;
}

HapticManager& AddHapticObjects(GameSceneBuild& build) {
    // The first call stores its manager in build.objects and later calls return that one, so build
    // stages may ask for it in whatever order they run.
    if (build.objects.hapticManager) return *build.objects.hapticManager;
    GameContext& context = build.context;
    auto& manager =
        build.scene.CreateObject("HapticManager").AddComponent<HapticManager>(context.prefs, *context.services.haptics);
    build.objects.hapticManager = &manager;
    return manager;
}

} // namespace sk
