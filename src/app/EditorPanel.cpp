/*
 * Builds the level editor's side panel from rows of labels, buttons and swatches, and keeps it in
 * step with the editor's state. The constructor creates the widgets and registers, for those that
 * change, a function that computes the text or the mark; Refresh runs these functions and writes
 * the results. Clicks go the other way, into the LevelEditor or a hook, and no click handler here
 * touches a label, so a change shows at the next Refresh. The handlers refer to the editor and in
 * part to this panel, so both must stay alive while the widgets can be used.
 */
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

std::string Number(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string OnOff(bool value) { return value ? "on" : "off"; }

// Joins the camera heights with commas, as in 4.5, -10.5. The result is both the label's text and
// the value handed to SetField, so a change made for looks also changes what the floor buttons
// write.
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
                         const EditorConfig& config, const engine::SpriteAtlas* sprites, engine::GlyphAtlas* glyphs,
                         engine::FontId font)
    : _scene(scene), _editor(editor), _layout(config.panel), _palette(palette), _hooks(std::move(hooks)),
      _sprites(sprites) {
    const EditorConfig::Panel& layout = _layout;
    const EditorConfig::Panel::Rows& rows = layout.rows;
    const EditorConfig::Panel::FontSizes& fonts = layout.fontSizes;
    const float width = layout.width;
    const float margin = layout.margin;
    const float gap = layout.gap;
    const float inner = width - 2 * margin;  // a row's width
    engine::RectTransform& root = engine::RectTransform::Create(scene, "EditorCanvas");
    _canvas = &root.gameObject().AddComponent<engine::Canvas>();
    _canvas->referenceResolution = layout.referenceSize;
    _canvas->matchWidthOrHeight = 0.5f;
    _canvas->fontAtlas = glyphs;
    _canvas->defaultFont = font;

    // Row puts its rows under _panel, so this has to be set before the first call of Row.
    _panel = &engine::RectTransform::Create(scene, "Panel", &root);
    // Anchored to the right edge from bottom to top: the width is fixed, and the 0 for the height
    // adds nothing to the full height between the anchors.
    _panel->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {width, 0.0f});
    auto& background = _panel->gameObject().AddComponent<engine::Image>();
    background.color = layout.colors.background;

    // The lambdas below outlive the constructor. Capturing e by reference binds them to the editor
    // itself and not to this local name; helpers such as stand and set are locals, so the stored
    // lambdas must capture them by value.
    LevelEditor& e = _editor;
    auto stand = [&e] { return e.SelectedStand(); };

    // File and record actions.
    AddText(Row(rows.title), {0, inner}, fonts.title, [&e] {
        std::string file = e.File().empty() ? std::string("(no file)") : e.File().filename().string();
        return "Level editor: " + file + (e.IsDirty() ? "  (unsaved)" : "");
    });
    // The k-th of n buttons across a row.
    auto column = [inner, gap](int k, int n) {
        // The n buttons share what the n - 1 gaps leave. With a width of 640 and margins of 20,
        // inner is 600; five buttons with gaps of 10 are 112 wide each, and column(2, 5) begins at
        // 244.
        const float each = (inner - static_cast<float>(n - 1) * gap) / static_cast<float>(n);
        return EditorConfig::Span{static_cast<float>(k) * (each + gap), each};
    };
    engine::RectTransform& actions = Row(rows.actions);
    AddButton(actions, column(0, 5), "Load", [&e] { e.Load(); });
    AddButton(actions, column(1, 5), "Save", [&e] { e.Save(); });
    AddButton(actions, column(2, 5), "Create", [&e] { e.Create(); });
    AddButton(actions, column(3, 5), "Destroy", [&e] { e.Destroy(); });
    AddButton(actions, column(4, 5), "Solve", [this] {
        // Hooks are optional: each is tested before its call, because calling an empty
        // std::function throws.
        if (_hooks.solve) _hooks.solve();
    });

    engine::RectTransform& tools = Row(rows.tools);
    AddButton(tools, column(0, 5), "+ Stand", [&e] { e.AddStand(); });
    AddButton(tools, column(1, 5), "+ Wall", [&e] { e.AddWall(); });
    AddButton(tools, column(2, 5), "On top", [&e] { e.SnapSelectedOnTop(); });
    AddButton(tools, column(3, 5), "To shelf", [&e] { e.SnapSelectedToWall(); });
    AddButton(tools, column(4, 5), "Delete", [&e] { e.DeleteSelected(); });

    // The selection.
    AddText(Row(rows.selection), {0, inner}, fonts.text, [&e] {
        // The index alone does not tell a stand from a wall; that follows from which of the two
        // pointers below is not null.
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
    // Both colour rows come from one loop. side is captured by value, so the functions of each row
    // keep their own 0 or 1, while _colourSide is read anew at each Refresh and moves the star.
    for (int side = 0; side < 2; ++side) {
        engine::RectTransform& row = Row(side == 0 ? rows.firstColour : rows.secondColour);
        AddText(row, {0, layout.labelWidth}, fonts.text,
                [this, side] { return std::string(side == 0 ? "1st" : "2nd") + (_colourSide == side ? " *" : ""); });
        AddSwatches(
            row, layout.labelWidth,
            [&e, side](int c) {
                const auto color = static_cast<ColorTypes>(c);
                // Just one of the two arguments holds a colour; nullopt stands for the side this
                // row does not set.
                e.SetSelectedColors(side == 0 ? std::optional(color) : std::nullopt,
                                    side == 1 ? std::optional(color) : std::nullopt);
            },
            [stand, side] {
                const LevelStand* s = stand();
                // Swatches are numbered from 0, so -1 matches none of them and no mark shows while
                // no stand is selected.
                if (!s) return -1;
                return static_cast<int>(side == 0 ? s->firstColorType : s->secondColorType);
            });
    }
    engine::RectTransform& flags = Row(rows.flags);
    // The caption starts out blank because the live label supplies it. stand() is tested before
    // use, so the text reads off when no stand is selected.
    AddButton(flags, column(0, 3), "", [&e] { e.ToggleSelectedWild(); },
              [stand] { return "Wild: " + OnOff(stand() && stand()->isWild); });
    AddButton(flags, column(1, 3), "", [&e] { e.ToggleSelectedSleeve(); },
              [stand] { return "Sleeveless: " + OnOff(stand() && stand()->startWithoutSleeve); });
    AddButton(flags, column(2, 3), "Hand here", [&e] { e.PlaceHandAtSelected(); });

    // The record's other fields.
    auto set = [&e](const char* field, std::string value) { e.SetField(field, value); };
    // From here on the record is changed through set, as a field name and a text, and read back
    // through e.Record(). The names follow the record's own spelling, hasMultiplerFloors included.
    engine::RectTransform& chest = Row(rows.chest);
    AddText(chest, layout.chest.label, fonts.text,
            [&e] { return "Chest charges: " + std::to_string(e.Record().spawnNewRollerCount); });
    AddButton(chest, layout.chest.minus, "-", [&e, set] {
        // The count is read at the moment of the click, so repeated clicks go on from the current
        // value. At 0 the click does nothing, which keeps this button from writing a negative
        // count.
        if (e.Record().spawnNewRollerCount > 0) set("spawnNewRollerCount", std::to_string(e.Record().spawnNewRollerCount - 1));
    });
    AddButton(chest, layout.chest.plus, "+", [&e, set] {
        set("spawnNewRollerCount", std::to_string(e.Record().spawnNewRollerCount + 1));
    });
    engine::RectTransform& start = Row(rows.start);
    AddText(start, {0, layout.labelWidth}, fonts.text, [] { return std::string("Start"); });
    // The swatch's number is written as text, so colour 3 goes out as 3, and the mark compares the
    // record's colour with the same numbers.
    AddSwatches(
        start, layout.labelWidth, [set](int c) { set("levelStartingColorType", std::to_string(c)); },
        [&e] { return static_cast<int>(e.Record().levelStartingColorType); });

    engine::RectTransform& cameras = Row(rows.cameras);
    AddText(cameras, layout.cameras.label, fonts.text, [&e] { return "Cameras: " + Heights(e.Record()); });
    AddButton(cameras, layout.cameras.addFloor, "+ floor", [&e, set, step = config.floorStep] {
        const auto& list = e.Record().cameraMoveDataList;
        // The new height lies one step below the last: with a step of 15, a list ending in 4.5
        // gains -10.5. For an empty list last is the step itself, so the first height becomes 0
        // and no comma is put before it. The step is copied into the lambda.
        const float last = list.empty() ? step : list.back().cameraPosY;
        set("cameraMoveDataList", Heights(e.Record()) + (list.empty() ? "" : ", ") + Number(last - step));
    });
    AddButton(cameras, layout.cameras.removeFloor, "- floor", [&e, set] {
        // A copy, so the record itself changes only through set.
        auto list = e.Record().cameraMoveDataList;
        // The last height stays, so this button does not write an empty list.
        if (list.size() <= 1) return;
        list.pop_back();
        // Heights takes a whole LevelData, so the shortened list travels in a temporary one.
        LevelData copy;
        copy.cameraMoveDataList = list;
        set("cameraMoveDataList", Heights(copy));
    });
    // Runs from floors to the end of the row: at 500 in a row of 600 it is 100 wide. A larger
    // floors value therefore narrows the button.
    AddButton(cameras, {layout.cameras.floors, inner - layout.cameras.floors}, "", [&e, set] {
        set("hasMultiplerFloors", e.Record().hasMultiplerFloors ? "false" : "true");
    }, [&e] { return "Floors " + OnOff(e.Record().hasMultiplerFloors); });

    engine::RectTransform& tutorial = Row(rows.tutorial);
    // The switches in this row and the next write the opposite of the record's value at the time
    // of the click; they keep no state of their own that could drift from the record.
    AddButton(tutorial, column(0, 3), "", [&e, set] { set("hasFingerTutorial", e.Record().hasFingerTutorial ? "false" : "true"); },
              [&e] { return "Finger: " + OnOff(e.Record().hasFingerTutorial); });
    AddButton(tutorial, column(1, 3), "", [&e, set] { set("showReversedRollers", e.Record().showReversedRollers ? "false" : "true"); },
              [&e] { return "Reversed: " + OnOff(e.Record().showReversedRollers); });
    AddButton(tutorial, column(2, 3), "", [&e, set] { set("hasTextTutorial", e.Record().hasTextTutorial ? "false" : "true"); },
              [&e] { return "Text: " + OnOff(e.Record().hasTextTutorial); });
    engine::RectTransform& intro = Row(rows.intro);
    AddButton(intro, column(0, 3), "", [&e, set] { set("revealSpawner", e.Record().revealSpawner ? "false" : "true"); },
              [&e] { return "Chest intro: " + OnOff(e.Record().revealSpawner); });
    AddButton(intro, column(1, 3), "", [&e, set] { set("rainbowTutorial", e.Record().rainbowTutorial ? "false" : "true"); },
              [&e] { return "Rainbow: " + OnOff(e.Record().rainbowTutorial); });
    // The hand count's pieces from the third column on.
    auto hand = [third = column(2, 3).left](EditorConfig::Span span) { return EditorConfig::Span{third + span.left, span.width}; };
    // hand adds the left edge of the third of three columns. With inner 600 and a gap of 10 that
    // edge is about 406.7, so the minus button at 110 begins at about 516.7.
    AddText(intro, hand(layout.handCount.label), fonts.handCount,
            [&e] { return "Hand x" + std::to_string(e.Record().fingerShowAmount); });
    AddButton(intro, hand(layout.handCount.minus), "-", [&e, set] {
        if (e.Record().fingerShowAmount > 0) set("fingerShowAmount", std::to_string(e.Record().fingerShowAmount - 1));
    });
    AddButton(intro, hand(layout.handCount.plus), "+", [&e, set] {
        set("fingerShowAmount", std::to_string(e.Record().fingerShowAmount + 1));
    });

    // The sentence: typed into a field, taken when the edit ends.
    const glm::vec4 ink = layout.colors.ink;
    const glm::vec2 inset = layout.textInset;
    engine::RectTransform& sentence = Row(rows.sentence);
    // The row itself carries the field's background and the InputField; the typed text and the
    // placeholder are two children laid over the same area.
    auto& fieldImage = sentence.gameObject().AddComponent<engine::Image>();
    fieldImage.color = layout.colors.field;
    engine::RectTransform& fieldText = engine::RectTransform::Create(scene, "Text", &sentence);
    fieldText.Stretch();
    fieldText.SetOffsetMin(inset);
    // The upper offset counts from the top right corner, so it takes the negative inset to move
    // inwards, as the positive one does at the bottom left.
    fieldText.SetOffsetMax(-inset);
    auto& text = fieldText.gameObject().AddComponent<engine::Text>();
    text.fontSize = fonts.field;
    text.color = ink;
    text.alignment = engine::TextAlignment::MiddleLeft;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    engine::RectTransform& hintRect = engine::RectTransform::Create(scene, "Placeholder", &sentence);
    hintRect.Stretch();
    hintRect.SetOffsetMin(inset);
    hintRect.SetOffsetMax(-inset);
    auto& hint = hintRect.gameObject().AddComponent<engine::Text>();
    hint.SetText("Tutorial sentence: click to type, Return to take it");
    hint.fontSize = fonts.placeholder;
    hint.color = glm::vec4(ink.r, ink.g, ink.b, layout.colors.placeholderAlpha);
    hint.alignment = engine::TextAlignment::MiddleLeft;
    _sentence = &sentence.gameObject().AddComponent<engine::InputField>();
    _sentence->textComponent = &text;
    _sentence->placeholder = &hint;
    // The record gets the sentence only here, when the edit ends. Until then the field and the
    // record may differ, and Refresh allows for that by leaving a focused field alone.
    _sentence->onEndEdit.Add([set](const std::string& value) { set("levelTutorialText", value); });

    // A live label, because the colour side and the floor number are part of the text. It is the
    // only label that asks AddText to wrap, as it is too long for one line.
    AddText(Row(rows.keys), {0, inner}, fonts.keys, [this] {
        return std::string("Keys: click/drag select+move, Del delete, 0-9 colour (Tab: ") +
               (_colourSide == 0 ? "1st" : "2nd") +
               "), W wild, S sleeve, N stand, M wall, T on top, H to shelf, Ctrl+S save, F5 load, F6 solve, "
               "Up/Down floor " +
               (_hooks.floor ? std::to_string(_hooks.floor()) : std::string("0"));
    }, true);

    // The solver's verdict, coloured by what it says: its headline, then the rest.
    engine::RectTransform& verdict = Row(rows.verdict);
    _verdictBack = &verdict.gameObject().AddComponent<engine::Image>();
    _verdictBack->raycastTarget = false;
    // A text across the row between two heights of it (0 bottom, 1 top).
    auto verdictText = [&](const char* name, float bottom, float top, int size, std::function<std::string()> value) {
        // The enclosing lambda captures by reference, which holds because it is called only inside
        // this constructor. The value function is moved into _labels and so must not refer to
        // locals.
        engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &verdict);
        rect.Set({0.0f, bottom}, {1.0f, top}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetOffsetMin(layout.verdictInset);
        rect.SetOffsetMax(-layout.verdictInset);
        auto& text = rect.gameObject().AddComponent<engine::Text>();
        text.fontSize = size;
        text.color = ink;
        text.alignment = engine::TextAlignment::MiddleLeft;
        // A long verdict is first set smaller, down to fonts.smallest, and then cut off, so it
        // keeps to its part of the row. With a split of 0.6 and a height of 84, the headline has
        // 33.6 and the details 50.4, before the insets.
        text.bestFit = true;
        text.minSize = fonts.smallest;
        text.verticalOverflow = engine::VerticalWrapMode::Truncate;
        _labels.push_back({&text, std::move(value)});
    };
    verdictText("VerdictHeadline", layout.verdictSplit, 1.0f, fonts.verdictHeadline,
                [this] { return _hooks.verdict ? _hooks.verdict() : std::string(); });
    verdictText("VerdictDetails", 0.0f, layout.verdictSplit, fonts.verdictDetails,
                [this] { return _hooks.verdictDetails ? _hooks.verdictDetails() : std::string(); });

    engine::RectTransform& status = Row(rows.status);
    auto& statusBack = status.gameObject().AddComponent<engine::Image>();
    statusBack.color = layout.colors.status;
    statusBack.raycastTarget = false;
    engine::RectTransform& statusText = engine::RectTransform::Create(scene, "StatusText", &status);
    statusText.Stretch();
    statusText.SetOffsetMin(inset);
    statusText.SetOffsetMax(-inset);
    auto& line = statusText.gameObject().AddComponent<engine::Text>();
    line.fontSize = fonts.status;
    line.color = ink;
    line.bestFit = true;
    line.minSize = fonts.smallest;
    line.verticalOverflow = engine::VerticalWrapMode::Truncate;
    _labels.push_back({&line, [&e] { return e.Status(); }});
    // Runs last, when all labels and marks are registered, so buttons with a live label have their
    // caption from the start.
    Refresh();
}

// Hangs a row from the panel's top edge. The y axis points up, so top is negated to move the row
// down. The negative width is added to the panel's own: 640 - 40 gives 600, the same as inner in
// the constructor, and the two must stay equal for the columns to fit.
engine::RectTransform& EditorPanel::Row(const EditorConfig::Row& layout) {
    engine::RectTransform& row = engine::RectTransform::Create(_scene, "Row", _panel);
    row.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -layout.top}, {-2 * _layout.margin, layout.height});
    return row;
}

// Places a text at span, counted from the row's left edge, over the row's full height. A value
// function is registered and supplies the text at each Refresh; without one, the caller has to set
// the text on the returned component.
engine::Text& EditorPanel::AddText(engine::RectTransform& row, EditorConfig::Span span, int size,
                                   std::function<std::string()> value, bool wrap) {
    engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Label", &row);
    rect.Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {span.left, 0.0f}, {span.width, 0.0f});
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = _layout.colors.ink;
    text.alignment = engine::TextAlignment::MiddleLeft;
    text.horizontalOverflow = wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    if (value) _labels.push_back({&text, std::move(value)});
    return text;
}

// Builds a button from a background, a click handler and a stretched caption. label is the caption
// and also part of the object's name; a liveLabel replaces the caption at each Refresh. onClick is
// called without a test, so it must hold a function.
void EditorPanel::AddButton(engine::RectTransform& row, EditorConfig::Span span, const std::string& label,
                            std::function<void()> onClick, std::function<std::string()> liveLabel) {
    engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Button " + label, &row);
    rect.Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {span.left, 0.0f}, {span.width, 0.0f});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = _sprites ? _sprites->Find("ui/button_rounded") : nullptr;
    // Slicing needs a sprite with a border, and the sprite may be null here, so it is tested
    // before HasBorder is asked.
    image.type = image.sprite && image.sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image.color = _layout.colors.button;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.onClick.Add([onClick = std::move(onClick)] { onClick(); });
    engine::RectTransform& text = engine::RectTransform::Create(_scene, "Label", &rect);
    text.Stretch();
    auto& caption = text.gameObject().AddComponent<engine::Text>();
    caption.SetText(label);
    caption.fontSize = _layout.fontSizes.button;
    caption.color = glm::vec4(1.0f);
    caption.alignment = engine::TextAlignment::MiddleCenter;
    caption.bestFit = true;
    caption.minSize = _layout.fontSizes.smallest;
    if (liveLabel) _labels.push_back({&caption, std::move(liveLabel)});
}

// Adds one swatch for each colour type from 0 to ColorTypesSize - 1. pick gets the number of the
// clicked swatch, and current returns the number to mark, or one outside that range for none.
void EditorPanel::AddSwatches(engine::RectTransform& row, float left, std::function<void(int)> pick,
                              std::function<int()> current) {
    for (int c = 0; c < ColorTypesSize; ++c) {
        engine::RectTransform& rect = engine::RectTransform::Create(_scene, "Swatch", &row);
        const float swatch = _layout.swatch;
        // Placed from the row's left edge and centred in its height. With left 90, swatches of 50
        // and gaps of 3, colour 2 begins at 196.
        rect.Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                 {left + static_cast<float>(c) * (swatch + _layout.swatchGap), 0.0f}, {swatch, swatch});
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.color = _palette.GetColorByColorType(static_cast<ColorTypes>(c));
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        // c is captured by value; by reference, the handlers would be left with a loop variable
        // that no longer exists.
        button.onClick.Add([pick, c] { pick(c); });
        // A dark dot marks the colour in use.
        engine::RectTransform& mark = engine::RectTransform::Create(_scene, "Mark", &rect);
        mark.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(_layout.markSize));
        auto& dot = mark.gameObject().AddComponent<engine::Image>();
        dot.color = _layout.colors.mark;
        // Keeps the mark out of pointer hits, as it lies over the middle of the swatch.
        dot.raycastTarget = false;
        _swatchMarks.push_back({&mark, [current, c] { return current() == c ? 1 : 0; }});
    }
}

// Writes the current state into the widgets. It runs all the registered functions on each call
// without looking for changes, so they should stay cheap and change nothing themselves.
void EditorPanel::Refresh() {
    for (const Label& label : _labels) label.text->SetText(label.value());
    // The mark is switched on and off as a whole object; current() is asked once for each swatch,
    // so a row has at most one mark showing.
    for (auto& [mark, shown] : _swatchMarks) mark->gameObject().SetActive(shown() != 0);
    // Without a verdictColor hook the row takes the colour of the status line.
    if (_verdictBack) _verdictBack->color = _hooks.verdictColor ? _hooks.verdictColor() : _layout.colors.status;
    // A focused field is skipped, or the record's older sentence would overwrite what is being
    // typed. The text is set without notifying, since it comes from the record and is no edit by
    // the user.
    if (_sentence && !_sentence->IsFocused()) _sentence->SetTextWithoutNotify(_editor.Record().levelTutorialText);
}

// Tests the panel's whole rectangle, so the spaces between the rows and the margins count as
// inside.
bool EditorPanel::Contains(glm::vec2 screenPoint) const { return _panel->RectangleContainsScreenPoint(screenPoint); }

// The sentence is the panel's only text field, so its focus answers for the whole panel.
bool EditorPanel::IsEditingText() const { return _sentence && _sentence->IsFocused(); }

} // namespace sk
