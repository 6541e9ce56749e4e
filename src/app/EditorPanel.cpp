#include "app/EditorPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/editor/LevelEditor.h"
#include "puzzle/Palette.h"

#include <charconv>

namespace sk {

namespace {

constexpr glm::vec4 Ink{0.22f, 0.18f, 0.32f, 1.0f};
constexpr glm::vec4 PanelColor{0.97f, 0.95f, 0.99f, 0.97f};
constexpr glm::vec4 ButtonColor{0.45f, 0.38f, 0.78f, 1.0f};
constexpr glm::vec4 StatusColor{0.93f, 0.90f, 0.97f, 1.0f};
constexpr glm::vec4 MarkColor{0.15f, 0.12f, 0.2f, 1.0f};
constexpr float Margin = 20.0f;
constexpr float Swatch = 50.0f;

std::string Number(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string OnOff(bool value) { return value ? "on" : "off"; }

std::string Heights(const LevelData& level) {
    std::string out;
    for (std::size_t i = 0; i < level.cameraMoveDataList.size(); ++i) {
        if (i) out += ", ";
        out += Number(level.cameraMoveDataList[i].cameraPosY);
    }
    return out;
}

} // namespace

EditorPanel::EditorPanel(engine::Scene& scene, LevelEditor& editor, const Palette& palette, Hooks hooks,
                         const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs, engine::FontId font)
    : _scene(scene), _editor(editor), _palette(palette), _hooks(std::move(hooks)), _sprites(sprites) {
    engine::RectTransform& root = engine::RectTransform::Create(scene, "EditorCanvas");
    _canvas = &root.gameObject().AddComponent<engine::Canvas>();
    _canvas->referenceResolution = ReferenceSize;
    _canvas->matchWidthOrHeight = 0.5f;
    _canvas->fontAtlas = glyphs;
    _canvas->defaultFont = font;

    _panel = &engine::RectTransform::Create(scene, "Panel", &root);
    _panel->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {Width, 0.0f});
    auto& background = _panel->gameObject().AddComponent<engine::Image>();
    background.color = PanelColor;

    LevelEditor& e = _editor;
    auto stand = [&e] { return e.SelectedStand(); };

    // File and record actions.
    AddText(Row(14, 50), 0, Width - 2 * Margin, 36, [&e] {
        std::string file = e.File().empty() ? std::string("(no file)") : e.File().filename().string();
        return "Level editor: " + file + (e.IsDirty() ? "  (unsaved)" : "");
    });
    engine::RectTransform& actions = Row(72, 60);
    const float actionWidth = (Width - 2 * Margin - 40) / 5;
    AddButton(actions, 0, actionWidth, "Load", [&e] { e.Load(); });
    AddButton(actions, actionWidth + 10, actionWidth, "Save", [&e] { e.Save(); });
    AddButton(actions, 2 * (actionWidth + 10), actionWidth, "Create", [&e] { e.Create(); });
    AddButton(actions, 3 * (actionWidth + 10), actionWidth, "Destroy", [&e] { e.Destroy(); });
    AddButton(actions, 4 * (actionWidth + 10), actionWidth, "Solve", [this] {
        if (_hooks.solve) _hooks.solve();
    });

    engine::RectTransform& tools = Row(142, 56);
    const float toolWidth = (Width - 2 * Margin - 40) / 5;
    AddButton(tools, 0, toolWidth, "+ Stand", [&e] { e.AddStand(); });
    AddButton(tools, toolWidth + 10, toolWidth, "+ Wall", [&e] { e.AddWall(); });
    AddButton(tools, 2 * (toolWidth + 10), toolWidth, "On top", [&e] { e.SnapSelectedOnTop(); });
    AddButton(tools, 3 * (toolWidth + 10), toolWidth, "To shelf", [&e] { e.SnapSelectedToWall(); });
    AddButton(tools, 4 * (toolWidth + 10), toolWidth, "Delete", [&e] { e.DeleteSelected(); });

    // The selection.
    AddText(Row(212, 40), 0, Width - 2 * Margin, 28, [&e] {
        const int index = e.SelectedIndex();
        if (const LevelStand* s = e.SelectedStand()) {
            const glm::vec3 p = s->transform().Position();
            return "Stand " + std::to_string(index) + " at (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) +
                   ")  " + (s->EnableToPick() ? "free" : "covered");
        }
        if (const LevelWall* w = e.SelectedWall()) {
            const glm::vec3 p = w->transform().Position();
            const glm::vec3 s = w->transform().LocalScale();
            return "Wall " + std::to_string(index) + " at (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) +
                   ")  scale (" + Number(s.x) + ", " + Number(s.y) + ", " + Number(s.z) + ")";
        }
        return std::string("Nothing selected: click a stand or a wall");
    });
    for (int side = 0; side < 2; ++side) {
        engine::RectTransform& row = Row(258 + 58.0f * static_cast<float>(side), 52);
        AddText(row, 0, 90, 28, [this, side] { return std::string(side == 0 ? "1st" : "2nd") + (_colourSide == side ? " *" : ""); });
        AddSwatches(
            row, 90,
            [&e, side](int c) {
                const auto color = static_cast<ColorTypes>(c);
                e.SetSelectedColors(side == 0 ? std::optional(color) : std::nullopt,
                                    side == 1 ? std::optional(color) : std::nullopt);
            },
            [stand, side] {
                const LevelStand* s = stand();
                if (!s) return -1;
                return static_cast<int>(side == 0 ? s->firstColorType : s->secondColorType);
            });
    }
    engine::RectTransform& flags = Row(378, 56);
    const float flagWidth = (Width - 2 * Margin - 20) / 3;
    AddButton(flags, 0, flagWidth, "", [&e] { e.ToggleSelectedWild(); },
              [stand] { return "Wild: " + OnOff(stand() && stand()->isWild); });
    AddButton(flags, flagWidth + 10, flagWidth, "", [&e] { e.ToggleSelectedSleeve(); },
              [stand] { return "Sleeveless: " + OnOff(stand() && stand()->startWithoutSleeve); });
    AddButton(flags, 2 * (flagWidth + 10), flagWidth, "Hand here", [&e] { e.PlaceHandAtSelected(); });

    // The record's other fields.
    auto set = [&e](const char* field, std::string value) { e.SetField(field, value); };
    engine::RectTransform& chest = Row(452, 50);
    AddText(chest, 0, 330, 28, [&e] { return "Chest charges: " + std::to_string(e.Record().spawnNewRollerCount); });
    AddButton(chest, 340, 60, "-", [&e, set] {
        if (e.Record().spawnNewRollerCount > 0) set("spawnNewRollerCount", std::to_string(e.Record().spawnNewRollerCount - 1));
    });
    AddButton(chest, 410, 60, "+", [&e, set] {
        set("spawnNewRollerCount", std::to_string(e.Record().spawnNewRollerCount + 1));
    });
    engine::RectTransform& start = Row(510, 52);
    AddText(start, 0, 90, 28, [] { return std::string("Start"); });
    AddSwatches(
        start, 90, [set](int c) { set("levelStartingColorType", std::to_string(c)); },
        [&e] { return static_cast<int>(e.Record().levelStartingColorType); });

    engine::RectTransform& cameras = Row(570, 50);
    AddText(cameras, 0, 300, 28, [&e] { return "Cameras: " + Heights(e.Record()); });
    AddButton(cameras, 300, 90, "+ floor", [&e, set] {
        const auto& list = e.Record().cameraMoveDataList;
        const float last = list.empty() ? 15.0f : list.back().cameraPosY;
        set("cameraMoveDataList", Heights(e.Record()) + (list.empty() ? "" : ", ") + Number(last - 15.0f));
    });
    AddButton(cameras, 400, 90, "- floor", [&e, set] {
        auto list = e.Record().cameraMoveDataList;
        if (list.size() <= 1) return;
        list.pop_back();
        LevelData copy;
        copy.cameraMoveDataList = list;
        set("cameraMoveDataList", Heights(copy));
    });
    AddButton(cameras, 500, Width - 2 * Margin - 500, "", [&e, set] {
        set("hasMultiplerFloors", e.Record().hasMultiplerFloors ? "false" : "true");
    }, [&e] { return "Floors " + OnOff(e.Record().hasMultiplerFloors); });

    engine::RectTransform& tutorial = Row(630, 50);
    const float tutorialWidth = (Width - 2 * Margin - 20) / 3;
    AddButton(tutorial, 0, tutorialWidth, "", [&e, set] { set("hasFingerTutorial", e.Record().hasFingerTutorial ? "false" : "true"); },
              [&e] { return "Finger: " + OnOff(e.Record().hasFingerTutorial); });
    AddButton(tutorial, tutorialWidth + 10, tutorialWidth, "", [&e, set] { set("showReversedRollers", e.Record().showReversedRollers ? "false" : "true"); },
              [&e] { return "Reversed: " + OnOff(e.Record().showReversedRollers); });
    AddButton(tutorial, 2 * (tutorialWidth + 10), tutorialWidth, "", [&e, set] { set("hasTextTutorial", e.Record().hasTextTutorial ? "false" : "true"); },
              [&e] { return "Text: " + OnOff(e.Record().hasTextTutorial); });
    engine::RectTransform& intro = Row(688, 50);
    AddButton(intro, 0, tutorialWidth, "", [&e, set] { set("revealSpawner", e.Record().revealSpawner ? "false" : "true"); },
              [&e] { return "Chest intro: " + OnOff(e.Record().revealSpawner); });
    AddButton(intro, tutorialWidth + 10, tutorialWidth, "", [&e, set] { set("rainbowTutorial", e.Record().rainbowTutorial ? "false" : "true"); },
              [&e] { return "Rainbow: " + OnOff(e.Record().rainbowTutorial); });
    AddText(intro, 2 * (tutorialWidth + 10), 110, 26, [&e] { return "Hand x" + std::to_string(e.Record().fingerShowAmount); });
    AddButton(intro, 2 * (tutorialWidth + 10) + 110, 40, "-", [&e, set] {
        if (e.Record().fingerShowAmount > 0) set("fingerShowAmount", std::to_string(e.Record().fingerShowAmount - 1));
    });
    AddButton(intro, 2 * (tutorialWidth + 10) + 156, 40, "+", [&e, set] {
        set("fingerShowAmount", std::to_string(e.Record().fingerShowAmount + 1));
    });

    // The sentence: typed into a field, taken when the edit ends.
    engine::RectTransform& sentence = Row(746, 56);
    auto& fieldImage = sentence.gameObject().AddComponent<engine::Image>();
    fieldImage.color = glm::vec4(1.0f);
    engine::RectTransform& fieldText = engine::RectTransform::Create(scene, "Text", &sentence);
    fieldText.Stretch();
    fieldText.SetOffsetMin({12, 4});
    fieldText.SetOffsetMax({-12, -4});
    auto& text = fieldText.gameObject().AddComponent<engine::Text>();
    text.fontSize = 26;
    text.color = Ink;
    text.alignment = engine::TextAlignment::MiddleLeft;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::RectTransform& hintRect = engine::RectTransform::Create(scene, "Placeholder", &sentence);
    hintRect.Stretch();
    hintRect.SetOffsetMin({12, 4});
    hintRect.SetOffsetMax({-12, -4});
    auto& hint = hintRect.gameObject().AddComponent<engine::Text>();
    hint.SetText("Tutorial sentence: click to type, Return to take it");
    hint.fontSize = 24;
    hint.color = glm::vec4(Ink.r, Ink.g, Ink.b, 0.45f);
    hint.alignment = engine::TextAlignment::MiddleLeft;
    _sentence = &sentence.gameObject().AddComponent<engine::InputField>();
    _sentence->textComponent = &text;
    _sentence->placeholder = &hint;
    _sentence->onEndEdit.Add([set](const std::string& value) { set("levelTutorialText", value); });

    AddText(Row(806, 56), 0, Width - 2 * Margin, 17, [this] {
        return std::string("Keys: click/drag select+move, Del delete, 0-9 colour (Tab: ") +
               (_colourSide == 0 ? "1st" : "2nd") +
               "), W wild, S sleeve, N stand, M wall, T on top, H to shelf, Ctrl+S save, F5 load, F6 solve, "
               "Up/Down floor " +
               (_hooks.floor ? std::to_string(_hooks.floor()) : std::string("0"));
    }, true);

    // The solver's verdict, coloured by what it says: its headline, then the rest.
    engine::RectTransform& verdict = Row(866, 84);
    _verdictBack = &verdict.gameObject().AddComponent<engine::Image>();
    _verdictBack->raycastTarget = false;
    // A text across the row between two heights of it (0 bottom, 1 top).
    auto verdictText = [&](const char* name, float bottom, float top, int size, std::function<std::string()> value) {
        engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &verdict);
        rect.Set({0.0f, bottom}, {1.0f, top}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetOffsetMin({12, 2});
        rect.SetOffsetMax({-12, -2});
        auto& text = rect.gameObject().AddComponent<engine::Text>();
        text.fontSize = size;
        text.color = Ink;
        text.alignment = engine::TextAlignment::MiddleLeft;
        text.bestFit = true;
        text.minSize = 12;
        text.verticalOverflow = engine::VerticalWrapMode::Truncate;
        _labels.push_back({&text, std::move(value)});
    };
    verdictText("VerdictHeadline", 0.6f, 1.0f, 24, [this] { return _hooks.verdict ? _hooks.verdict() : std::string(); });
    verdictText("VerdictDetails", 0.0f, 0.6f, 18,
                [this] { return _hooks.verdictDetails ? _hooks.verdictDetails() : std::string(); });

    engine::RectTransform& status = Row(952, 44);
    auto& statusBack = status.gameObject().AddComponent<engine::Image>();
    statusBack.color = StatusColor;
    statusBack.raycastTarget = false;
    engine::RectTransform& statusText = engine::RectTransform::Create(scene, "StatusText", &status);
    statusText.Stretch();
    statusText.SetOffsetMin({12, 4});
    statusText.SetOffsetMax({-12, -4});
    auto& line = statusText.gameObject().AddComponent<engine::Text>();
    line.fontSize = 22;
    line.color = Ink;
    line.bestFit = true;
    line.minSize = 12;
    line.verticalOverflow = engine::VerticalWrapMode::Truncate;
    _labels.push_back({&line, [&e] { return e.Status(); }});
    Refresh();
}

engine::RectTransform& EditorPanel::Row(float top, float height) {
    engine::RectTransform& row = engine::RectTransform::Create(_scene, "Row", _panel);
    row.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {-2 * Margin, height});
    return row;
}

engine::Text& EditorPanel::AddText(engine::RectTransform& row, float left, float width, int size,
                                   std::function<std::string()> value, bool wrap) {
    engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Label", &row);
    rect.Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {left, 0.0f}, {width, 0.0f});
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = Ink;
    text.alignment = engine::TextAlignment::MiddleLeft;
    text.horizontalOverflow = wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    if (value) _labels.push_back({&text, std::move(value)});
    return text;
}

void EditorPanel::AddButton(engine::RectTransform& row, float left, float width, const std::string& label,
                            std::function<void()> onClick, std::function<std::string()> liveLabel) {
    engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Button " + label, &row);
    rect.Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {left, 0.0f}, {width, 0.0f});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = _sprites ? _sprites->Find("ui/button_rounded") : nullptr;
    image.type = image.sprite && image.sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image.color = ButtonColor;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.onClick.Add([onClick = std::move(onClick)] { onClick(); });
    engine::RectTransform& text = engine::RectTransform::Create(_scene, "Label", &rect);
    text.Stretch();
    auto& caption = text.gameObject().AddComponent<engine::Text>();
    caption.SetText(label);
    caption.fontSize = 24;
    caption.color = glm::vec4(1.0f);
    caption.alignment = engine::TextAlignment::MiddleCenter;
    caption.bestFit = true;
    caption.minSize = 12;
    if (liveLabel) _labels.push_back({&caption, std::move(liveLabel)});
}

void EditorPanel::AddSwatches(engine::RectTransform& row, float left, std::function<void(int)> pick,
                              std::function<int()> current) {
    for (int c = 0; c < ColorTypesSize; ++c) {
        engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Swatch", &row);
        rect.Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {left + static_cast<float>(c) * (Swatch + 3), 0.0f},
                 {Swatch, Swatch});
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.color = _palette.GetColorByColorType(static_cast<ColorTypes>(c));
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        button.onClick.Add([pick, c] { pick(c); });
        // A dark dot marks the colour in use.
        engine::RectTransform& mark = engine::RectTransform::Create(_scene, "Mark", &rect);
        mark.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {16.0f, 16.0f});
        auto& dot = mark.gameObject().AddComponent<engine::Image>();
        dot.color = MarkColor;
        dot.raycastTarget = false;
        _swatchMarks.push_back({&mark, [current, c] { return current() == c ? 1 : 0; }});
    }
}

void EditorPanel::Refresh() {
    for (const Label& label : _labels) label.text->SetText(label.value());
    for (auto& [mark, shown] : _swatchMarks) mark->gameObject().SetActive(shown() != 0);
    if (_verdictBack) _verdictBack->color = _hooks.verdictColor ? _hooks.verdictColor() : StatusColor;
    if (_sentence && !_sentence->IsFocused()) _sentence->SetTextWithoutNotify(_editor.Record().levelTutorialText);
}

bool EditorPanel::Contains(glm::vec2 screenPoint) const { return _panel->RectangleContainsScreenPoint(screenPoint); }

bool EditorPanel::IsEditingText() const { return _sentence && _sentence->IsFocused(); }

} // namespace sk
