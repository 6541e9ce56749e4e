#pragma once

#include "engine/ui/ITextInputService.h"

namespace sk::platform {
class SdlInput;
}

namespace sk {

// The game's text entry on the desktop: typed characters reach the scene only while a text
// field has the keyboard.
class GameTextInput : public engine::ITextInputService {
public:
    explicit GameTextInput(platform::SdlInput& input) : _input(input) {}

    void StartTextInput(const std::string& currentText) override;
    void StopTextInput() override;
    bool IsTextInputActive() const override;

private:
    platform::SdlInput& _input;
};

} // namespace sk
