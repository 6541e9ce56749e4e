#pragma once

#include "engine/core/Component.h"
#include "engine/render/IFontRasterizer.h"
#include "engine/ui/UiLayout.h"

#include <string>
#include <vector>

namespace sk::engine {
class Canvas;
class GlyphAtlas;
class SpriteAtlas;
}

namespace sk {

class AccuracyWidget;
class CasualMenuPanel;
class FinishFailPanel;
class FinishSuccessPanel;
class GameplayPanel;
class IntroPanel;
class LoadingPanel;
class MainMenu;
class MenuPanel;
class NoConnectionPanel;
class SettingsPanel;
class UIManager;
class UiConfetti;
struct ScreenData;

// The screens' canvas: holds what AddScreenObjects built (the layout trees and the
// panels) for the owner's art binding and the harness, and empties the screens' static
// hooks when the scene goes.
class ScreenRoot : public engine::Component {
public:
    engine::Canvas* canvas = nullptr;
    UIManager* uiManager = nullptr;
    IntroPanel* introPanel = nullptr;
    LoadingPanel* loadingPanel = nullptr;
    CasualMenuPanel* casualMenuPanel = nullptr;
    MainMenu* mainMenu = nullptr;
    MenuPanel* menuPanel = nullptr;
    GameplayPanel* gameplayPanel = nullptr;
    FinishSuccessPanel* finishSuccessPanel = nullptr;
    FinishFailPanel* finishFailPanel = nullptr;
    NoConnectionPanel* noConnectionPanel = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    AccuracyWidget* accuracyWidget = nullptr;
    std::vector<UiConfetti*> confetti;
    std::vector<engine::UiLayoutTree> layouts;
    const ScreenData* data = nullptr;

    // Gives the screens their sprites and font once the owner has loaded them (the app,
    // after the render device is up); sprites may be null to keep flat colours. Returns the
    // sprite names the atlas lacks.
    std::vector<std::string> ApplyArt(const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs, engine::FontId font);

    // The element with this name in any screen, or null.
    engine::GameObject* FindElement(std::string_view name) const;

    void OnDestroy() override;
};

} // namespace sk
