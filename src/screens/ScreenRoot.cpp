/*
 * Binds loaded art to the built screens and finds their elements by name. ApplyArt works through
 * the canvas, the layout trees, the settings panel and the confetti, gathering the names it could
 * not find.
 */
#include "screens/ScreenRoot.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteAtlas.h"
#include "screens/ExtensionMethod.h"
#include "screens/ScreenData.h"
#include "screens/ScreenFeedback.h"
#include "screens/SettingsPanel.h"
#include "screens/UiConfetti.h"

namespace sk {

std::vector<std::string> ScreenRoot::ApplyArt(const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs,
                                              engine::FontId font) {
    // Done before the early return, so the screens get their font even without sprites.
    if (canvas) {
        canvas->fontAtlas = glyphs;
        canvas->defaultFont = font;
    }
    std::vector<std::string> missing;
    if (!sprites || !data) return missing;
    for (const engine::UiLayoutTree& tree : layouts) {
        for (std::string& name : tree.ApplySprites(*sprites)) missing.push_back(std::move(name));
    }
    // An empty name means no sprite is wanted and is not reported. An unknown name also gives
    // null, but is added to missing, once for each use.
    const auto find = [&](const std::string& name) -> const engine::Sprite* {
        if (name.empty()) return nullptr;
        const engine::Sprite* sprite = sprites->Find(name);
        if (!sprite) missing.push_back(name);
        return sprite;
    };
    if (settingsPanel) {
        const auto& s = data->settingsSprites;
        settingsPanel->vibrationOnSprite = find(s.vibrationOn);
        settingsPanel->vibrationOffSprite = find(s.vibrationOff);
        settingsPanel->audioOnSprite = find(s.audioOn);
        settingsPanel->audioOffSprite = find(s.audioOff);
        settingsPanel->buttonActive = find(s.buttonActive);
        settingsPanel->buttonDeactive = find(s.buttonDeactive);
        // The switches hold copies of the earlier sprite pointers, so they must be redrawn to show
        // the new ones.
        settingsPanel->RefreshSwitches();
    }
    const engine::Sprite* piece = find(data->confetti.sprite);
    for (UiConfetti* c : confetti) c->sprite = piece;
    return missing;
}

// Searches the trees in the order of layouts, so the first match wins when two screens share a
// name.
engine::GameObject* ScreenRoot::FindElement(std::string_view name) const {
    for (const engine::UiLayoutTree& tree : layouts) {
        if (engine::GameObject* object = tree.Find(name)) return object;
    }
    return nullptr;
}

void ScreenRoot::OnDestroy() {
}

} // namespace sk
