/*
 * Tests a text field through simulated taps, typed text and key presses. A tap gives it focus and
 * starts the text input service; each frame then applies the queued input at the caret, and Return
 * or a press elsewhere ends the edit. The fixture collects the change and end notifications in
 * lists, and the fake service records its starts and stops.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/ITextInputService.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

// Keeps the text of each start and the count of stops, so a test can see a missing, repeated or
// wrongly filled call.
class FakeTextInput : public ITextInputService {
public:
    void StartTextInput(const std::string& text) override {
        active = true;
        started.push_back(text);
    }
    void StopTextInput() override {
        active = false;
        ++stops;
    }
    bool IsTextInputActive() const override { return active; }

    bool active = false;
    std::vector<std::string> started;
    int stops = 0;
};

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        ui.events->textInput = &service;
        RectTransform& r = ui.Box("field", nullptr, {0, 0}, {600, 100});
        RectTransform& label = ui.Rect("text", &r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        text = &label.gameObject().AddComponent<Text>();
        field = &r.gameObject().AddComponent<InputField>();
        field->textComponent = text;
        field->onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
        // A second target 600 above the field, centred at {540, 1560}, for presses that take the
        // focus away.
        ui.Box("elsewhere", nullptr, {0, 600}, {100, 100});
    }
    void Type(const std::string& s) {
        ui.scene.input().AddText(s);
        ui.Frame();
    }
    // Released only after the frame, so the frame sees the key held and the next call with that
    // key is a new press.
    void Key(Key key) {
        ui.scene.input().PressKey(key);
        ui.Frame();
        ui.scene.input().ReleaseKey(key);
    }

    // Declared before the scene: a focused field ends its edit as the scene goes, which
    // reaches the service and the lists.
    FakeTextInput service;
    std::vector<std::string> changes, ends;
    UiFixture ui;
    Text* text = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, TapFocusesAndStartsTextEntryWithTheCurrentText) {
    field->SetTextWithoutNotify("Ann");
    ui.Tap({540, 960});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(service.started, (std::vector<std::string>{"Ann"}));
    // The caret starts behind the last character, and taking focus is not a change.
    EXPECT_EQ(field->CaretPosition(), 3u);
    EXPECT_TRUE(changes.empty());

    ui.Tap({540, 1560});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(service.active);
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
}

TEST_F(InputFieldTest, TypingBackspaceAndCaretKeysEditTheText) {
    ui.Tap({540, 960});
    Type("h\xC3\xA9llo");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
    EXPECT_EQ(text->GetText(), field->GetText());
    Key(Key::Backspace);
    // From the end of four characters, two steps left put the caret right behind the accented
    // letter.
    Key(Key::Left);
    Key(Key::Left);
    Key(Key::Backspace);  // removes the two-byte é whole
    EXPECT_EQ(field->GetText(), "hll");
    Type("e\nx");  // line breaks are not taken
    EXPECT_EQ(field->GetText(), "hexll");
    Key(Key::End);
    Key(Key::Delete);
    EXPECT_EQ(field->GetText(), "hexll");
    // Four edits, four entries: moving the caret, and Delete with nothing after it, notify nobody.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "hll", "hexll"}));

    Key(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hexll"}));
    EXPECT_EQ(service.stops, 1);
    Type("zz");
    EXPECT_EQ(field->GetText(), "hexll") << "no typing once the edit ended";
}

// A slow frame carries several letters and key presses: each counts, in the order typed.
TEST_F(InputFieldTest, OneFrameOfTypingAndKeysAppliesThemInOrder) {
    struct Event {
        std::string text;
        // Written out in full because the fixture's Key method hides the enum here; Count marks an
        // event that carries text.
        sk::engine::Key key = sk::engine::Key::Count;
    };
    using K = sk::engine::Key;
    // The fifth case goes abx, then y at the start gives yabx, Delete takes the a, and z at the
    // end gives ybxz with the caret at 4. In the last one Return ends the edit, so the d is lost.
    const struct {
        std::string before;
        std::vector<Event> frame;
        std::string after;
        std::size_t caret;
    } cases[] = {
        {"", {{"ab"}, {"", K::Backspace}, {"", K::Backspace}, {"c"}}, "c", 1},
        {"", {{"ab"}, {"", K::Backspace}, {"c"}}, "ac", 2},
        {"Mira", {{"", K::Backspace}, {"", K::Backspace}, {"", K::Backspace}}, "M", 1},
        {"YM", {{"", K::Backspace}, {"", K::Backspace}, {"Mira K"}}, "Mira K", 6},
        {"ab", {{"x"}, {"", K::Home}, {"y"}, {"", K::Delete}, {"", K::End}, {"z"}}, "ybxz", 4},
        {"ab", {{"", K::Left}, {"", K::Left}, {"", K::Left}, {"", K::Backspace}, {"c"}}, "cab", 1},
        {"ab", {{"c"}, {"", K::Return}, {"d"}}, "abc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        field->SetTextWithoutNotify(c.before);
        ui.Tap({540, 960});
        ASSERT_TRUE(field->IsFocused());
        Input& in = ui.scene.input();
        for (const Event& e : c.frame) {
            if (!e.text.empty()) {
                in.AddText(e.text);
            } else {
                // Down and up fall within one frame, so a check of held keys at the frame's end
                // would miss them.
                in.PressKey(e.key);
                in.ReleaseKey(e.key);
            }
        }
        ui.Frame();
        EXPECT_EQ(field->GetText(), c.after);
        EXPECT_EQ(field->CaretPosition(), c.caret);
        ui.Tap({540, 1560});
        EXPECT_FALSE(field->IsFocused());
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->characterLimit = 4;
    ui.Tap({540, 960});
    // Three accented letters are six bytes but three code points, so one more character fits.
    Type("\xC3\xA9\xC3\xA9\xC3\xA9xyz");
    EXPECT_EQ(field->GetText(), "\xC3\xA9\xC3\xA9\xC3\xA9x");
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abcd");
}

TEST_F(InputFieldTest, NonInteractableFieldDoesNotFocus) {
    field->interactable = false;
    ui.Tap({540, 960});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(service.started.empty());
}

} // namespace
