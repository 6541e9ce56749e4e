/*
 * Keeps text input switched on for the editor, remembers whether a text field is being edited, and
 * finds Ctrl+S by polling SDL's keyboard state.
 */
#include "app/EditorDesktopInput.h"

#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace sk {

EditorDesktopInput::EditorDesktopInput(platform::SdlInput& input) : _input(input) { _input.SetTextInput(true); }

void EditorDesktopInput::StartTextInput(const std::string&) {
    _editing = true;
    _input.SetTextInput(true);
}

// Leaves text input on, since typed characters also serve as shortcuts.
void EditorDesktopInput::StopTextInput() { _editing = false; }

bool EditorDesktopInput::SaveChordPressed() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool held = (SDL_GetModState() & KMOD_CTRL) != 0 && keys && keys[SDL_SCANCODE_S];
    // True only for the first call that finds the chord down, so holding it gives one save.
    const bool pressed = held && !_chordHeld;
    _chordHeld = held;
    return pressed;
}

} // namespace sk
