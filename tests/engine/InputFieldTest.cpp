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
        ui.Box("elsewhere", nullptr, {0, 600}, {100, 100});
    }
    void Type(const std::string& s) {
        ui.scene.input().AddText(s);
        ui.Frame();
    }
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
    Key(Key::Left);
    Key(Key::Left);
    Key(Key::Backspace);  // removes the two-byte é whole
    EXPECT_EQ(field->GetText(), "hll");
    Type("e\nx");  // line breaks are not taken
    EXPECT_EQ(field->GetText(), "hexll");
    Key(Key::End);
    Key(Key::Delete);
    EXPECT_EQ(field->GetText(), "hexll");
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "hll", "hexll"}));

    Key(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hexll"}));
    EXPECT_EQ(service.stops, 1);
    Type("zz");
    EXPECT_EQ(field->GetText(), "hexll") << "no typing once the edit ended";
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->characterLimit = 4;
    ui.Tap({540, 960});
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
