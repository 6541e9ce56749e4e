// Screens look: builds the game scene with test services, walks it through every screen
// and renders each one offscreen to a PNG (loading, menu, settings, gameplay, won, lost,
// no connection), for checking the layouts at phone size.
#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiFrame.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/StbImage.h"
#include "platform/TestServices.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl/SdlTtfRasterizer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "screens/ScreenRoot.h"
#include "screens/SettingsPanel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace sk;

// One straight run through a single scene: an offscreen window and GL device come first, then the
// authored data, test services and saved state that the game context ties together, then the scene
// built on that context. The fixed-step driver advances the scene, and each capture builds a UI
// batch from its current state, renders it and writes one image. Since all captures share the
// scene, every screen starts from the state the steps before it left. Exit code 2 means a bad size
// argument, 1 a failed setup or an image that could not be written.
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "screens";
    int width = 540, height = 960;
    // Both numbers must be read: "720x1280" gives 720 and 1280, while "720" fills only the width
    // and ends with the usage text.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: spoolknit-screens-look [OUT_PREFIX] [WxH]\n");
        return 2;
    }
    // Has to happen before the window opens, because SDL picks its video driver when video starts.
    // The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.context.vsync = false;
    platform::SdlWindow window;
    std::string error;
    if (!window.Open(ws, error)) {
        std::fprintf(stderr, "screens look: %s\n", error.c_str());
        return 1;
    }
    platform::GlRenderDevice device;
    platform::GlDeviceSettings ds;
    ds.shaderDir = std::string(SK_LOOK_DATA_DIR) + "/shaders";
    ds.gles = window.Context().IsGles();
    if (!device.Initialize(ds, error)) {
        std::fprintf(stderr, "screens look: %s\n", error.c_str());
        return 1;
    }
    device.SetFramebufferSize(width, height);

    auto loaded = AuthoredData::Load(SK_LOOK_DATA_DIR);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "screens look: %s\n", loaded.Error().ToString().c_str());
        return 1;
    }
    AuthoredData data = std::move(loaded.Value());
    auto services = platform::MakeTestServices();
    PlayerPrefKeys prefs(services->preferences, services->clock, services->localization);
    LevelSaveData levelSave(services->preferences);
    GameContext context{services->Services(), data, prefs, levelSave};

    platform::SdlTtfRasterizer fonts;
    engine::GlyphAtlas glyphs(fonts);
    const engine::FontId font = fonts.LoadGameFont();
    engine::SpriteAtlas sprites;
    const auto loadImage = [](const std::string& path, engine::ImagePixels& pixels) {
        return platform::StbImage::Load(path, pixels);
    };
    // Missing art is reported but not fatal, and it does not change the exit code; the run goes on
    // to the captures.
    if (!sprites.Load(SK_LOOK_ART_DIR, device, loadImage, &error))
        std::fprintf(stderr, "screens look: no sprites (%s)\n", error.c_str());

    engine::Scene scene;
    scene.input().SetScreen(width, height, 160.0f);
    const GameSceneObjects objects = BuildGameScene(scene, context);
    ScreenRoot* screens = scene.FindObjectOfType<ScreenRoot>(true);
    if (!screens) return 1;
    for (const std::string& name : screens->ApplyArt(&sprites, &glyphs, font))
        std::fprintf(stderr, "screens look: no sprite '%s'\n", name.c_str());

    engine::FixedStepDriver driver(scene);
    engine::RenderSystem render(device);
    engine::UiBatch ui;
    engine::UiFrame uiFrame;
    int failures = 0;
    // The batch is rebuilt before each render, which reads it through the pointer, so it must
    // outlive the call. With the default prefix, "menu" becomes screens_menu.png. A failed write
    // is counted and the remaining screens are still taken.
    const auto shot = [&](const char* name) {
        uiFrame.Build(scene, ui, &device);
        render.SetUiBatch(&ui);
        render.Render(scene);
        const std::string path = out + "_" + name + ".png";
        if (device.SaveScreenshotPng(path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "screens look: cannot write %s\n", path.c_str());
            ++failures;
        }
    };
    GameManager& game = *objects.gameManager;

    driver.StepFrames(12);
    shot("loading");
    // Waits on the game state instead of a guessed loading time, then steps twice more before the
    // capture.
    driver.RunUntil([&] { return game.CurrentGameState() == GameState::Menu; }, 6000);
    driver.StepFrames(2);
    shot("menu");
    screens->settingsPanel->ShowPanel();
    driver.StepFrames(2);
    shot("settings");
    // Closed before play starts, so the panel is not left open for the later captures.
    screens->settingsPanel->HidePanel(true);
    game.CheckConnectionAndStartGameplay();
    driver.StepFrames(2);
    shot("gameplay");
    // Raising the event directly brings up the result without playing the level; true is a win,
    // false further down a loss.
    events::RaiseGameplayFinished(scene.events(), true);
    driver.RunFor(0.7);
    shot("won");
    // Second picture of the same result, 2.7 after the event in total.
    driver.RunFor(2.0);
    shot("won_settled");
    game.ReturnMenu();
    game.CheckConnectionAndStartGameplay();
    events::RaiseGameplayFinished(scene.events(), false);
    driver.RunFor(0.5);
    shot("lost");
    game.ReturnMenu();
    // The check must be switched on and the network reported as gone before the start call. This
    // comes last because nothing restores either setting.
    context.data.gameSettings.checkInternetConnection = true;
    services->reachability.SetAvailable(false);
    game.CheckConnectionAndStartGameplay();
    driver.StepFrames(2);
    shot("no_connection");
    return failures == 0 ? 0 : 1;
}
