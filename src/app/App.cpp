#include "app/App.h"

#include "app/DebugActions.h"
#include "app/DemoScene.h"
#include "app/EditorCapture.h"
#include "app/EditorDesktopInput.h"
#include "app/EditorScene.h"
#include "app/GameTextInput.h"
#include "app/QueuedScriptSource.h"
#include "app/ScriptHost.h"
#include "app/ScriptRunner.h"
#include "app/StreamScriptSource.h"
#include "app/TextScriptSource.h"
#include "audio/AudioController.h"
#include "audio/GameAudio.h"
#include "audio/HapticManager.h"
#include "economy/EconomyHarness.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/debug/SceneDump.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiQuery.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameState.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "leaderboard/LeaderboardHarness.h"
#include "levels/LevelTextSetter.h"
#include "levels/SpawnLevelController.h"
#include "platform/DesktopServices.h"
#include "platform/RawImage.h"
#include "platform/WindowShape.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/SoundBank.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlRumbleHaptics.h"
#include "platform/sdl/SdlTtfRasterizer.h"
#include "platform/sdl/SdlWindow.h"
#include "puzzle/GameplayController.h"
#include "retention/RetentionHarness.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "scene/PuzzleDebug.h"
#include "scene/QualityDebug.h"
#include "scene/SpineDebug.h"
#include "screens/AccuracyWidgetSetup.h"
#include "screens/ExtensionMethod.h"
#include "screens/FadePanel.h"
#include "screens/ScreenHarness.h"
#include "screens/ScreenRoot.h"
#include "screens/SettingsPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <numeric>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace sk {

namespace {

constexpr float kFixedDelta = 1.0f / 60.0f;
// A long stall (a breakpoint, a dragged window) must not leap the game ahead.
constexpr float kMaxFrameDelta = 0.1f;
constexpr float kTargetFrameSeconds = 1.0f / 60.0f;

volatile std::sig_atomic_t gStopRequested = 0;
void OnStopSignal(int) { gStopRequested = 1; }

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

const char* VideoName(AppOptions::Video v) {
    switch (v) {
    case AppOptions::Video::Window: return "window";
    case AppOptions::Video::Offscreen: return "offscreen";
    case AppOptions::Video::Headless: return "headless";
    }
    return "window";
}

}  // namespace

std::filesystem::path App::DefaultDataDir() {
    std::error_code ec;
#ifdef SK_SOURCE_DIR
    const std::filesystem::path source = std::filesystem::path(SK_SOURCE_DIR) / "data";
    if (std::filesystem::is_directory(source, ec)) return source;
#endif
    return "data";
}

std::filesystem::path App::DefaultArtDir() {
    std::error_code ec;
#ifdef SK_BINARY_DIR
    const std::filesystem::path build = std::filesystem::path(SK_BINARY_DIR) / "art";
    if (std::filesystem::is_directory(build, ec)) return build;
#endif
    return ExecutableDir() / "art";
}

struct App::Impl final : ScriptHost {
    AppOptions options;
    platform::WindowShape windowShape;  // the game screen's shape in any window (config/window.json)
    std::ostream& out;
    std::ostream& err;

    std::filesystem::path dataDir;
    std::filesystem::path artDir;
    std::optional<AuthoredData> authored;
    std::unique_ptr<platform::DesktopServices> services;

    // Video: a window with its GL device, or the null device headless.
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::GlRenderDevice> glDevice;
    std::unique_ptr<engine::NullRenderDevice> nullDevice;
    engine::IRenderDevice* device = nullptr;
    std::unique_ptr<platform::SdlInput> sdlInput;

    // Audio: the mixer with the SDL device, or nothing pulling from it.
    platform::AudioMixer mixer;
    platform::SoundBank sounds;
    std::unique_ptr<platform::IAudioOutput> audio;

    // Text and sprites of the UI.
    platform::SdlTtfRasterizer fonts;
    std::unique_ptr<engine::GlyphAtlas> glyphs;
    engine::SpriteAtlas sprites;
    engine::FontId font = 0;

    // The game's view of the services and its stored progress; they outlive the scene.
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::unique_ptr<LevelSaveData> levelSave;
    std::unique_ptr<GameAudio> gameAudio;
    std::unique_ptr<GameContext> context;
    GameSceneObjects game;
    std::unique_ptr<DebugActions> debugActions;  // "start" and "debug ...", with the game scene

    engine::Scene scene;
    engine::Harness harness;
    // The editor program (--editor), when it runs instead of the game.
    std::unique_ptr<EditorDesktopInput> editorInput;
    std::unique_ptr<GameTextInput> gameTextInput;
    std::unique_ptr<EditorScene> editor;
    std::unique_ptr<engine::RenderSystem> render;
    engine::UiBatch ui;
    engine::UiFrame uiFrame;  // fills ui; leaves it as it is in frames where no canvas changed
    std::unique_ptr<ScriptRunner> script;
    // Lines from RunHarnessLine, played by their own runner.
    QueuedScriptSource* harnessLines = nullptr;
    std::unique_ptr<ScriptRunner> harnessRunner;
    // Where `dump -` writes: the output stream, or a RunHarnessLine's capture.
    std::ostream* dumpOut = nullptr;

    // A change between the game and the level editor: asked for (the cover is closing), and
    // due once the cover has closed; done after the frame.
    enum class SceneSwitch { None, ToEditor, ToGame };
    SceneSwitch switchAsked = SceneSwitch::None;
    SceneSwitch switchDue = SceneSwitch::None;

    std::int64_t framesRun = 0;
    int exitCode = 0;
    // Main-thread time of the last frames (input to the draw calls, before present), for
    // the dump's "frameMs": the same measure in the window, offscreen and in the browser.
    std::array<float, 120> frameWork{};
    std::size_t frameWorkCount = 0;
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart = lastFrame;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();

    Impl(AppOptions o, std::ostream& outStream, std::ostream& errStream)
        : options(std::move(o)), out(outStream), err(errStream), dumpOut(&outStream) {}

    bool FixedStep() const { return options.fixedStep || options.video == AppOptions::Video::Headless; }
    bool Headless() const { return options.video == AppOptions::Video::Headless; }

    // The window's drawable pixels, and the game's screen inside it (x, y from the top-left,
    // width, height): the window shape fitted, or the whole window for the editor.
    glm::ivec2 WindowPixels() const {
        if (window) return window->DrawableSize();
        return {options.width, options.height};
    }
    glm::ivec4 ScreenRect() const {
        const glm::ivec2 pixels = WindowPixels();
        if (options.scene == AppOptions::SceneKind::Editor) return {0, 0, pixels.x, pixels.y};
        return windowShape.Fit(pixels);
    }
    glm::ivec2 Framebuffer() const {
        const glm::ivec4 rect = ScreenRect();
        return {rect.z, rect.w};
    }
    // Hands the game's screen rect to the input and the device (at start and on resize).
    void ApplyScreenRect() {
        const glm::ivec4 rect = ScreenRect();
        sdlInput->SetScreen(window->WindowSize(), window->DrawableSize(), window->Dpi(), rect);
        glDevice->SetFramebufferSize(rect.z, rect.w);
        glDevice->SetPresentRect(window->DrawableSize(), rect, windowShape.barColor);
    }

    bool Fail(const std::string& message) {
        err << "spoolknit: " << message << '\n';
        return false;
    }

    bool Start();
    bool OpenVideo();
    void LoadArt();
    void OpenAudio();
    bool BuildScene();
    void RegisterBaseHarness();
    bool BuildGame();
    bool BuildEditor();
    bool OpenScript();
    bool Frame();
    void PaceFrame();
    std::string RunHarnessLine(const std::string& line);
    std::string RequestSwitch(SceneSwitch target);
    void SwitchScene();

    // ScriptHost
    engine::Input& ScriptInput() override { return scene.input(); }
    glm::vec2 ScreenPixels() const override {
        const glm::ivec2 fb = Framebuffer();
        return {static_cast<float>(fb.x), static_cast<float>(fb.y)};
    }
    double ScriptClock() const override {
        if (FixedStep()) return scene.time().unscaledTime;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    }
    std::int64_t FramesRun() const override { return framesRun; }
    std::string TakeScreenshot(const std::string& path) override;
    std::string WriteDump(const std::string& path) override;
    std::optional<std::string> CheckCustomCommand(std::string_view name,
                                                  const std::vector<std::string>& args) const override {
        return harness.CheckCommand(name, args);
    }
    std::string RunCustomCommand(const std::vector<std::string>& words) override {
        return harness.RunCommand(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
    }
};

bool App::Impl::Start() {
    dataDir = options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    artDir = DefaultArtDir();

    // Authored data first: a broken data folder stops the game before player data is touched.
    DataResult<AuthoredData> loaded = AuthoredData::Load(dataDir);
    if (!loaded.Ok()) return Fail(loaded.Error().ToString());
    authored.emplace(std::move(loaded.Value()));
    windowShape = platform::WindowShape::Load(dataDir / "config" / "window.json");
    // Our clips are made from authored recipes when first played; the sound table must name
    // only clips that exist.
    sounds.Load(dataDir.string());
    if (const std::optional<DataError> missing = authored->audio.CheckClips(sounds)) return Fail(missing->ToString());

    std::optional<std::filesystem::path> userDirArg;
    if (!options.userDir.empty()) userDirArg = options.userDir;
    const std::optional<std::filesystem::path> userDir = platform::SdlPaths::UserDirectory(userDirArg);
    if (!userDir) return Fail("no usable user directory" + (userDirArg ? " '" + userDirArg->string() + "'" : ""));

    // Rendered clips are kept between runs, keyed by their recipes.
    sounds.SetCacheDir(*userDir / "audio-cache");

    if (!OpenVideo()) return false;

    platform::DesktopServicesOptions so;
    so.userDir = *userDir;
    so.dataDir = dataDir;
    if (!Headless()) so.haptics = std::make_unique<platform::SdlRumbleHaptics>(platform::ServicesConfig::Load(dataDir / "config" / "services.json"));
    services = platform::MakeDesktopServices(std::move(so));
    if (!services) return Fail("cannot set up the user directory '" + userDir->string() + "'");

    LoadArt();
    OpenAudio();
    scene.random().Seed(options.seed);
    if (!BuildScene()) return false;
    return OpenScript();
}

bool App::Impl::OpenVideo() {
    if (Headless()) {
        nullDevice = std::make_unique<engine::NullRenderDevice>();
        device = nullDevice.get();
        scene.input().SetScreen(Framebuffer().x, Framebuffer().y, 160.0f);
        return true;
    }
    if (options.video == AppOptions::Video::Offscreen) {
        // Must be set before SDL starts its video subsystem. An offscreen run is a
        // test or a tool: it stays silent unless told otherwise.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    platform::WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.resizable = true;
    ws.context.vsync = options.video == AppOptions::Video::Window;
    window = std::make_unique<platform::SdlWindow>();
    std::string error;
    if (!window->Open(ws, error)) return Fail(error);
    glDevice = std::make_unique<platform::GlRenderDevice>();
    platform::GlDeviceSettings ds;
    ds.shaderDir = (dataDir / "shaders").string();
    ds.gles = window->Context().IsGles();
    if (!glDevice->Initialize(ds, error)) return Fail(error);
    device = glDevice.get();
    sdlInput = std::make_unique<platform::SdlInput>(scene.input());
    ApplyScreenRect();
    return true;
}

void App::Impl::LoadArt() {
    render = std::make_unique<engine::RenderSystem>(*device);
    glyphs = std::make_unique<engine::GlyphAtlas>(fonts);
    font = fonts.LoadGameFont();
    if (font == 0) err << "spoolknit: no game font found; texts stay blank\n";
    std::string error;
    const auto loadImage = [](const std::string& path, engine::ImagePixels& out) {
        return platform::RawImage::LoadPreferringRaw(path, out);
    };
    if (!sprites.Load(artDir.string(), *device, loadImage, &error))
        err << "spoolknit: no sprites (" << error << "); the UI draws flat colours\n";
}

void App::Impl::OpenAudio() {
    if (Headless()) {
        audio = std::make_unique<platform::NullAudioOutput>(mixer);
    } else {
        // Silent (one log line) when there is no device.
        audio = std::make_unique<platform::SdlAudioDevice>(mixer);
    }
    // Nothing will be heard: no clip is ever rendered.
    if (!audio->IsActive()) mixer.SetLoadsClips(false);
}

bool App::Impl::BuildScene() {
    RegisterBaseHarness();
    if (options.scene == AppOptions::SceneKind::Editor) return BuildEditor();
    if (options.scene == AppOptions::SceneKind::Demo)
        DemoScene::Build(scene, sprites.Count() > 0 ? &sprites : nullptr, glyphs.get(), font);
    else if (!BuildGame())
        return false;
    return true;
}

bool App::Impl::BuildEditor() {
    std::string error;
    const std::optional<std::filesystem::path> file = EditorCapture::ResolveLevel(dataDir, options.editorLevel, error);
    if (!file) return Fail(error);
    DataResult<EditorConfig> config = EditorConfig::Load(dataDir / "config" / "editor.json");
    if (!config.Ok()) return Fail(config.Error().ToString());
    EditorScene::Setup setup;
    setup.config = std::move(config.Value());
    setup.sprites = sprites.Count() > 0 ? &sprites : nullptr;
    setup.glyphs = glyphs.get();
    setup.font = font;
    if (sdlInput) {
        editorInput = std::make_unique<EditorDesktopInput>(*sdlInput);
        setup.saveChord = [input = editorInput.get()] { return input->SaveChordPressed(); };
    }
    editor = std::make_unique<EditorScene>(scene, *authored, dataDir, *file, std::move(setup));
    if (editorInput)
        if (auto* events = scene.FindObjectOfType<engine::EventSystem>()) events->textInput = editorInput.get();
    editor->RegisterHarness(harness);
    return true;
}

bool App::Impl::BuildGame() {
    prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
    levelSave = std::make_unique<LevelSaveData>(services->preferences);
    context = std::make_unique<GameContext>(GameContext{services->Services(), *authored, *prefs, *levelSave});
    context->sprites = sprites.Count() > 0 ? &sprites : nullptr;
    context->glyphs = glyphs.get();
    context->font = font;
    gameAudio = std::make_unique<GameAudio>(
        GameAudio{mixer, sounds});
    context->audio = gameAudio.get();
    game = BuildGameScene(scene, *context);
    if (!game.errors.empty()) return Fail(game.errors.front().ToString());
    if (sdlInput) {
        gameTextInput = std::make_unique<GameTextInput>(*sdlInput);
        if (auto* events = scene.FindObjectOfType<engine::EventSystem>()) events->textInput = gameTextInput.get();
    }
    if (auto* screens = scene.FindObjectOfType<ScreenRoot>(true)) {
        for (const std::string& missing : screens->ApplyArt(sprites.Count() > 0 ? &sprites : nullptr, glyphs.get(), font))
            err << "spoolknit: no sprite '" << missing << "' for the screens\n";
    }
    RegisterScreenHarness(harness, scene);
    RegisterAccuracyHarness(harness, scene);

    harness.AddDumpSection("game", [this](nlohmann::json& o) {
        DumpSpine(o, scene, game, *context);
        DumpPuzzle(o, scene, game);
        DumpQuality(o, game);
        const engine::SceneContext& managers = scene.context();
        const AudioController* audio = managers.Get<AudioController>();
        const HapticManager* haptics = managers.Get<HapticManager>();
        o["sounds"] = audio ? audio->PlayedSoundNames() : std::vector<std::string>{};
        o["haptics"] = haptics ? haptics->SentPulseNames() : std::vector<std::string>{};
    });
    RegisterPuzzleHarness(harness, scene, game);
    RegisterEconomyHarness(harness, scene);
    RegisterLeaderboardHarness(harness, scene, *prefs);
    RegisterRetentionHarness(harness, scene, *prefs, services->notifications,
                             [this](std::int64_t seconds) { services->clock.Shift(seconds); });
    debugActions = std::make_unique<DebugActions>(scene, game, *context);
    debugActions->Register(harness);
    return true;
}

// The cover closes over the scene; when it is closed the scene is replaced after the frame,
// and the new scene's cover opens.
std::string App::Impl::RequestSwitch(SceneSwitch target) {
    if (switchAsked != SceneSwitch::None) return "a scene change is already under way";
    if (target == SceneSwitch::ToEditor && !(context && game.spawnLevelController)) return "no game to leave";
    if (target == SceneSwitch::ToGame && !editor) return "the level editor is not open";
    switchAsked = target;
    if (auto* fade = scene.FindObjectOfType<FadePanel>(true)) {
        fade->PlayFadeAnimation([this, target] { switchDue = target; }, {});
    } else {
        switchDue = target;
    }
    return {};
}

void App::Impl::SwitchScene() {
    const SceneSwitch target = switchDue;
    switchAsked = switchDue = SceneSwitch::None;
    if (target == SceneSwitch::ToEditor) {
        options.scene = AppOptions::SceneKind::Editor;
        options.editorLevel = std::to_string(game.spawnLevelController->LevelIndex() + 1);
    } else {
        options.scene = AppOptions::SceneKind::Game;
        // The game plays what the editor saved.
        DataResult<AuthoredData> reloaded = AuthoredData::Load(dataDir);
        if (reloaded.Ok()) authored.emplace(std::move(reloaded.Value()));
        else err << "spoolknit: keeping the data loaded at start: " << reloaded.Error().ToString() << '\n';
    }
    harness.Clear();
    scene.Clear();
    editor.reset();
    game = {};
    if (!BuildScene()) {
        // An editor that cannot open its level leaves the player in the game, not in nothing.
        err << "spoolknit: the scene change failed; back to the game\n";
        harness.Clear();
        scene.Clear();
        editor.reset();
        options.scene = AppOptions::SceneKind::Game;
        BuildScene();
    }
    if (auto* fade = scene.FindObjectOfType<FadePanel>(true)) fade->PlayOpening({});
}

void App::Impl::RegisterBaseHarness() {
    harness.AddCommand("editor open", {}, [this](const engine::ParsedArgs&) { return RequestSwitch(SceneSwitch::ToEditor); });
    harness.AddCommand("editor close", {}, [this](const engine::ParsedArgs&) { return RequestSwitch(SceneSwitch::ToGame); });
    harness.AddDumpSection("app", [this](nlohmann::json& o) {
        const glm::ivec2 fb = Framebuffer();
        o["video"] = VideoName(options.video);
        o["seed"] = options.seed;
        o["fixedStep"] = FixedStep();
        o["framebuffer"] = {fb.x, fb.y};
        if (glDevice) o["msaaSamples"] = glDevice->MsaaSamples();
        glm::ivec2 points{options.width, options.height};
        if (window) points = window->WindowSize();
        o["window"] = {points.x, points.y};
        // The game's screen in window points (x, y from the top-left, width, height).
        const glm::ivec4 rect = ScreenRect();
        const glm::vec2 scale = glm::vec2(points) / glm::vec2(glm::max(WindowPixels(), glm::ivec2(1)));
        o["screenRect"] = {std::lround(rect.x * scale.x), std::lround(rect.y * scale.y), std::lround(rect.z * scale.x),
                       std::lround(rect.w * scale.y)};
        o["drawCalls"] = device ? device->DrawCallsLastFrame() : 0;
        // Wall-clock figures only where the clock is real, so fixed-step dumps repeat exactly.
        const std::size_t n = std::min(frameWorkCount, frameWork.size());
        if (!FixedStep() && n > 0)
            o["frameMs"] = 1000.0f * std::accumulate(frameWork.begin(), frameWork.begin() + n, 0.0f) / n;
    });
    // What is on screen, in reference-layout units (x, y from the top-left, w, h).
    harness.AddDumpSection("ui", [this](nlohmann::json& o) {
        nlohmann::json buttons = nlohmann::json::array();
        for (const engine::UiButtonInfo& b : engine::UiQuery::VisibleButtons(scene))
            buttons.push_back({{"path", b.path}, {"rect", {b.rect.x, b.rect.y, b.rect.z, b.rect.w}},
                               {"interactable", b.interactable}});
        nlohmann::json texts = nlohmann::json::array();
        for (const engine::UiTextInfo& t : engine::UiQuery::VisibleTexts(scene))
            texts.push_back({{"path", t.path}, {"rect", {t.rect.x, t.rect.y, t.rect.z, t.rect.w}}, {"text", t.text}});
        o["buttons"] = std::move(buttons);
        o["texts"] = std::move(texts);
    });
}

bool App::Impl::OpenScript() {
    if (options.script.empty()) return true;
    std::unique_ptr<ScriptSource> source;
    if (options.script == "-") {
        source = std::make_unique<StreamScriptSource>(STDIN_FILENO);
    } else {
        std::string error;
        std::optional<TextScriptSource> text = TextScriptSource::FromFile(options.script, error);
        if (!text) return Fail(error);
        source = std::make_unique<TextScriptSource>(std::move(*text));
    }
    script = std::make_unique<ScriptRunner>(std::move(source), *this);
    if (!script->Check()) {
        err << script->Error() << '\n';
        return false;
    }
    return true;
}

std::string App::Impl::TakeScreenshot(const std::string& path) {
    if (!glDevice) return "no screenshot without rendering (--headless)";
    if (!glDevice->SaveScreenshotPng(path)) return "cannot save screenshot '" + path + "'";
    return {};
}

std::string App::Impl::WriteDump(const std::string& path) {
    nlohmann::json d = nlohmann::json::object();
    engine::SceneDump::WriteClock(scene, d);
    harness.FillDump(d);
    engine::SceneDump::WriteObjects(scene, d["objects"]);
    if (path == "-") {
        *dumpOut << d.dump() << '\n' << std::flush;
        return *dumpOut ? std::string() : "cannot write the dump to standard output";
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << d.dump(1) << '\n';
    file.close();
    if (!file) return "cannot write dump '" + path + "'";
    return {};
}

// One frame: input, step, draw, the script's due commands, present, services. False when
// the run is over (window closed, script finished or failed, stop signal).
bool App::Impl::Frame() {
    frameStart = std::chrono::steady_clock::now();
    if (window) {
        sdlInput->BeginFrame();
        const platform::SdlEventResult events = platform::SdlEvents::Pump(*sdlInput);
        if (events.quit) return false;
        if (events.resized) ApplyScreenRect();
    } else if (gStopRequested) {
        return false;
    }

    // F2 opens the level editor on the level in play, and from the editor goes back.
    if (scene.input().GetKeyDown(engine::Key::F2) && options.scene != AppOptions::SceneKind::Demo)
        RequestSwitch(editor ? SceneSwitch::ToGame : SceneSwitch::ToEditor);

    // Until the menu has its start button, Space or Return starts play from the menu.
    // Not while a text field has the keyboard: there the keys are typing.
    const bool typing = gameTextInput && gameTextInput->IsTextInputActive();
    if (context && game.gameManager && game.gameManager->CurrentGameState() == GameState::Menu && !typing) {
        const engine::Input& in = scene.input();
        if (in.GetKeyDown(engine::Key::Space) || in.GetKeyDown(engine::Key::Return)) debugActions->Start();
    }

    float dt = kFixedDelta;
    if (!FixedStep()) {
        dt = std::clamp(std::chrono::duration<float>(frameStart - lastFrame).count(), 0.0f, kMaxFrameDelta);
    }
    lastFrame = frameStart;
    scene.Step(dt);
    ++framesRun;

    uiFrame.Build(scene, ui, device);
    render->SetUiBatch(&ui);
    render->Render(scene);
    frameWork[frameWorkCount++ % frameWork.size()] =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - frameStart).count();

    // Commands run after the frame is drawn; the input they feed is read next frame.
    bool running = true;
    if (script) {
        switch (script->Update()) {
        case ScriptRunner::State::Running: break;
        case ScriptRunner::State::Finished: running = false; break;
        case ScriptRunner::State::Failed:
            err << script->Error() << '\n';
            exitCode = 1;
            running = false;
            break;
        }
    }
    if (harnessRunner && harnessRunner->Update() != ScriptRunner::State::Running) {
        if (harnessRunner->CurrentState() == ScriptRunner::State::Failed) err << harnessRunner->Error() << '\n';
        harnessRunner.reset();
        harnessLines = nullptr;
    }
    if (window) window->Present();
    services->Services().EndFrame();
    if (switchDue != SceneSwitch::None) SwitchScene();
    return running;
}

// Without vsync (or when the driver ignores it) a window still runs at about 60 frames
// per second; fixed-step offscreen runs go as fast as they can.
void App::Impl::PaceFrame() {
    if (!window || (options.video == AppOptions::Video::Offscreen && FixedStep())) return;
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    const int rate = context && context->targetFrameRate > 0 ? context->targetFrameRate : 0;
    const auto target = std::chrono::duration<float>(rate > 0 ? 1.0f / static_cast<float>(rate) : kTargetFrameSeconds);
    if (spent < target) std::this_thread::sleep_for(target - spent);
}

std::string App::Impl::RunHarnessLine(const std::string& line) {
    if (!harnessRunner) {
        auto source = std::make_unique<QueuedScriptSource>("page");
        harnessLines = source.get();
        harnessRunner = std::make_unique<ScriptRunner>(std::move(source), *this);
    }
    harnessLines->Push(line);
    std::ostringstream printed;
    dumpOut = &printed;
    const ScriptRunner::State state = harnessRunner->Update();
    dumpOut = &out;
    if (state == ScriptRunner::State::Running) return printed.str();
    // A failed line (or `quit`) ends this runner; the next line starts a fresh one.
    std::string result = state == ScriptRunner::State::Failed ? "error: " + harnessRunner->Error() : printed.str();
    harnessRunner.reset();
    harnessLines = nullptr;
    return result;
}

App::App(AppOptions options, std::ostream& out, std::ostream& err)
    : _impl(std::make_unique<Impl>(std::move(options), out, err)) {}

App::~App() = default;

int App::Run() {
    if (!Start()) return 1;
    gStopRequested = 0;
    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);
    while (Frame()) _impl->PaceFrame();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return Finish();
}

bool App::Start() { return _impl->Start(); }

bool App::Frame() { return _impl->Frame(); }

int App::Finish() {
    if (_impl->services) _impl->services->Services().EndFrame();
    return _impl->exitCode;
}

std::string App::RunHarnessLine(const std::string& line) { return _impl->RunHarnessLine(line); }

}  // namespace sk
