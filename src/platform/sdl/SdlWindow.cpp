/*
 * Owns the life of the SDL window and its GL context. Open starts the SDL subsystems, sets the GL
 * attributes, creates the window and then the context; a failure after the subsystems have started
 * is undone through Close. Close releases in the reverse order, with the window pointer and the
 * video flag telling it what there is to release. The size queries return zero without a window.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace sk::platform {

SdlWindow::SdlWindow() : _context(std::make_unique<SdlGlContext>()) {}

SdlWindow::~SdlWindow()
{
    Close();
}

bool SdlWindow::Open(const WindowSettings& settings, std::string& error)
{
    Close();
    // Touch screens send real touch events; no synthetic mouse events from them (and none
    // the other way), so SdlInput sees each contact once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Has Android's back button arrive as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the steps that can still fail, so Close balances the successful init on their
    // error paths.
    _sdlVideoStarted = true;
    // GL attributes take effect when the window is created, so they must be set before
    // SDL_CreateWindow.
    SdlGlContext::PrepareAttributes(settings.context);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (_window == nullptr) {
        error = std::string("SDL window: ") + SDL_GetError();
        Close();
        return false;
    }
    if (!_context->Create(_window, settings.context, error)) {
        Close();
        return false;
    }
    // Desktop SDL starts with text input on; the game turns it on only for a text field.
    SDL_StopTextInput();
    return true;
}

void SdlWindow::Close()
{
    _context->Destroy();
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlVideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _sdlVideoStarted = false;
    }
}

void SdlWindow::Present()
{
    if (_window != nullptr) SDL_GL_SwapWindow(_window);
}

glm::ivec2 SdlWindow::WindowSize() const
{
    glm::ivec2 s{0};
    if (_window != nullptr) SDL_GetWindowSize(_window, &s.x, &s.y);
    return s;
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    glm::ivec2 s{0};
    if (_window != nullptr) SDL_GL_GetDrawableSize(_window, &s.x, &s.y);
    return s;
}

float SdlWindow::PixelScale() const
{
    const glm::ivec2 w = WindowSize();
    const glm::ivec2 d = DrawableSize();
    // 540 points with a 1080 pixel drawable give 2; 1 covers the zero width of a closed window.
    return w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

float SdlWindow::Dpi() const
{
    float ddpi = 0.0f;
    const int display = _window != nullptr ? SDL_GetWindowDisplayIndex(_window) : 0;
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) return 160.0f;
    return ddpi;
}

} // namespace sk::platform
