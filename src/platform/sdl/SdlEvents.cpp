/*
 * Empties SDL's event queue and sorts it: quit, background and window events end up as flags in
 * the result, and the rest goes to SdlInput. Flags are only ever set, so repeated events in one
 * pump merge into one.
 */
#include "platform/sdl/SdlEvents.h"

#include "platform/sdl/SdlInput.h"

#include <SDL.h>

namespace sk::platform {

SdlEventResult SdlEvents::Pump(SdlInput& input)
{
    SdlEventResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            result.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            result.enteredBackground = true;
            input.CancelAll();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) result.quit = true;
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                result.resized = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                result.focusLost = true;
                // Without focus the release may never arrive here, so held contacts are cancelled
                // now.
                input.CancelAll();
            }
            break;
        default:
            input.HandleEvent(e);
            break;
        }
    }
    return result;
}

} // namespace sk::platform
