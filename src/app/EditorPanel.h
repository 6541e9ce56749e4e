#pragma once

#include "app/EditorConfig.h"
#include "engine/render/IFontRasterizer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sk::engine {
class Canvas;
class GlyphAtlas;
class Image;
class InputField;
class RectTransform;
class Scene;
class SpriteAtlas;
class Text;
} // namespace sk::engine

namespace sk {

class LevelEditor;
class Palette;

// The editor's side panel: the record actions, the tools for the selection (colours, wild,
// sleeve, placement aids), the record's other fields, the keys, the solver's verdict line and a
// status line that shows messages in full. Buttons act on the editor at once; Refresh shows its state.
class EditorPanel {
public:
    // What the panel asks of the editing scene besides the editor itself.
    struct Hooks {
        std::function<void(int delta)> changeFloor;  // the camera one floor down (+1) or up (-1)
        std::function<int()> floor;                  // the floor the camera shows
        std::function<void()> solve;                 // runs the solver and shows its verdict
        std::function<std::string()> verdict;        // the verdict's headline
        std::function<std::string()> verdictDetails; // and the rest of it
        std::function<glm::vec4()> verdictColor;     // its background
    };

    // Builds the panel on config's layout (its panel part) and floor step.
    EditorPanel(engine::Scene& scene, LevelEditor& editor, const Palette& palette, Hooks hooks,
                const EditorConfig& config, const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs,
                engine::FontId font);

    // Shows the editor's state (selection, fields, status).
    void Refresh();
    // Whether a screen point (pixels, bottom-left origin) lies on the panel.
    bool Contains(glm::vec2 screenPoint) const;
    // Whether the sentence field has the keyboard.
    bool IsEditingText() const;
    // Which colour the number keys set: 0 the first, 1 the second.
    int ColourSide() const { return _colourSide; }
    void SetColourSide(int side) { _colourSide = side; }

private:
    struct Label {
        engine::Text* text = nullptr;
        std::function<std::string()> value;
    };

    engine::RectTransform& Row(const EditorConfig::Row& row);
    void AddButton(engine::RectTransform& row, EditorConfig::Span span, const std::string& label,
                   std::function<void()> onClick, std::function<std::string()> liveLabel = {});
    void AddSwatches(engine::RectTransform& row, float left, std::function<void(int)> pick,
                     std::function<int()> current);
    engine::Text& AddText(engine::RectTransform& row, EditorConfig::Span span, int size,
                          std::function<std::string()> value = {}, bool wrap = false);

    engine::Scene& _scene;
    LevelEditor& _editor;
    const EditorConfig::Panel _layout;
    const Palette& _palette;
    Hooks _hooks;
    const engine::SpriteAtlas* _sprites;
    engine::Canvas* _canvas = nullptr;
    engine::RectTransform* _panel = nullptr;
    engine::InputField* _sentence = nullptr;
    engine::Image* _verdictBack = nullptr;
    std::vector<Label> _labels;
    std::vector<std::pair<engine::RectTransform*, std::function<int()>>> _swatchMarks;
    int _colourSide = 0;
};

} // namespace sk
