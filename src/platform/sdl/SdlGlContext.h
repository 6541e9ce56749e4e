#pragma once

#include <string>

struct SDL_Window;

namespace sk::platform {

// Which OpenGL context to ask for.
struct GlContextSettings {
#ifdef __EMSCRIPTEN__
    bool gles = true;     // the browser offers WebGL2, which is OpenGL ES 3.0
#else
    bool gles = false;    // OpenGL ES 3.0 instead of OpenGL 3.3 core
#endif
    bool vsync = true;    // swap interval 1 where the driver allows it
    int depthBits = 24;
};

// An OpenGL context on an SDL window, loaded through libepoxy. Anti-aliasing is done by
// the render device in its own multisampled framebuffer, so the window's stays single-sampled.
class SdlGlContext {
public:
    SdlGlContext() = default;
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    // Sets the SDL attributes for the context; call before the window is created.
    static void PrepareAttributes(const GlContextSettings& settings);
    // Creates the context on the window and makes it current; false with a message otherwise.
    bool Create(SDL_Window* window, const GlContextSettings& settings, std::string& error);
    void Destroy();

    bool IsGles() const { return _gles; }
    bool HasVsync() const { return _vsync; }
    // "OpenGL ES 3.2 Mesa ..." and the like, for logs.
    const std::string& VersionText() const { return _version; }
    const std::string& RendererText() const { return _renderer; }

private:
    void* _context = nullptr;
    bool _gles = false;
    bool _vsync = false;
    std::string _version;
    std::string _renderer;
};

} // namespace sk::platform
