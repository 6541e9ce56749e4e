#pragma once

#include "platform/sdl/SdlGlContext.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace sk::platform {

// What window to open.
struct WindowSettings {
    std::string title = "Spool Knit";
    int width = 540;            // window size in screen points (portrait by default)
    int height = 960;
    bool resizable = true;
    bool hidden = false;        // no visible window (tests, tools)
    GlContextSettings context;  // GL 3.3 core or ES 3.0, vsync
};

// The game's SDL window with its OpenGL context. High-DPI aware: the drawable (framebuffer)
// size may be larger than the window size. Set SDL_VIDEODRIVER=offscreen to render without
// a display (Mesa EGL).
class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Initialises SDL video, opens the window and makes its context current; false with a
    // message in error when no window or context can be had.
    bool Open(const WindowSettings& settings, std::string& error);
    // Closes the window and its context; called by the destructor too.
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    // Shows the frame just rendered (swaps buffers).
    void Present();
    // Window size in screen points, and framebuffer size in pixels.
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    // Framebuffer pixels per window point (2 on a typical high-DPI screen).
    float PixelScale() const;
    // The display's dots per inch (diagonal), or 160 when SDL cannot tell.
    float Dpi() const;

    const SdlGlContext& Context() const { return *_context; }
    SDL_Window* Native() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlGlContext> _context;
    bool _sdlVideoStarted = false;
};

} // namespace sk::platform
