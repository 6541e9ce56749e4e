/*
 * Switches the SDL input's text mode for text fields; the field's current text is not used.
 */
#include "app/GameTextInput.h"

#include "platform/sdl/SdlInput.h"

namespace sk {

void GameTextInput::StartTextInput(const std::string&) { _input.SetTextInput(true); }

void GameTextInput::StopTextInput() { _input.SetTextInput(false); }

bool GameTextInput::IsTextInputActive() const { return _input.TextInputActive(); }

} // namespace sk
