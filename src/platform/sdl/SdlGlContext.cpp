/*
 * Asks SDL for a 3.3 core or ES 3.0 context, creates it on a window and checks what the driver
 * really gave. PrepareAttributes has to come first, because SDL uses the attributes when the
 * window is made. Create then makes the context current before it queries version, vsync and
 * driver names, as these all refer to the current context.
 */
#include "platform/sdl/SdlGlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace sk::platform {

SdlGlContext::~SdlGlContext()
{
    Destroy();
}

void SdlGlContext::PrepareAttributes(const GlContextSettings& settings)
{
    // Drops values set earlier, so attributes not named below have SDL's defaults.
    SDL_GL_ResetAttributes();
    if (settings.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

bool SdlGlContext::Create(SDL_Window* window, const GlContextSettings& settings, std::string& error)
{
    // A second Create replaces the old context, whose handle would otherwise be overwritten and
    // leak.
    Destroy();
    _context = SDL_GL_CreateContext(window);
    if (_context == nullptr) {
        error = std::string("could not create the OpenGL") + (settings.gles ? " ES 3.0" : " 3.3") +
                " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, _context);
    _gles = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // epoxy reports major * 10 + minor, so 3.3 is 33. Higher versions pass (ES 3.2 gives 32
    // against 30), but the wrong kind of context fails whatever its number.
    if (_gles != settings.gles || version < (settings.gles ? 30 : 33)) {
        error = "the driver gave OpenGL " + std::string(_gles ? "ES " : "") + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + ", not the requested version";
        Destroy();
        return false;
    }
    // Adaptive vsync first, then plain vsync; none when the driver refuses both.
    _vsync = false;
    if (settings.vsync) _vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        // glGetString can return null, which std::string must not be built from.
        return std::string(s ? s : "");
    };
    _version = text(GL_VERSION);
    _renderer = text(GL_RENDERER);
    return true;
}

void SdlGlContext::Destroy()
{
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
        // Null makes a repeated call harmless, such as the destructor after a failed Create.
        _context = nullptr;
    }
}

} // namespace sk::platform
