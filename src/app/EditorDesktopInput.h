#pragma once

#include "engine/ui/ITextInputService.h"

namespace sk::platform {
class SdlInput;
}

namespace sk {

// The editor's keyboard on the desktop: typed characters always arrive (they are its
// shortcuts), a text field only marks that it has the keyboard, and Ctrl+S is read from the
// keyboard state, which the game's keys do not carry.
class EditorDesktopInput : public engine::ITextInputService {
public:
    // Turns text input on for the editor's lifetime.
    explicit EditorDesktopInput(platform::SdlInput& input);

    void StartTextInput(const std::string& currentText) override;
    void StopTextInput() override;
    bool IsTextInputActive() const override { return _editing; }

    // Ctrl+S went down since the last call.
    bool SaveChordPressed();

private:
    platform::SdlInput& _input;
    bool _editing = false;
    bool _chordHeld = false;
};

} // namespace sk
