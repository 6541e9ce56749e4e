#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace sk::engine {
class Input;
}

namespace sk::platform {

// Feeds SDL mouse, touch, keyboard and text events into the engine's Input.
// The mouse acts as finger 0; touch fingers take the lowest id not in use, so the first
// contact of a gesture is finger 0 and first in Input::touches, and a second finger gets
// its own id. Positions are pixels of the game's screen with the origin at its bottom-left
// corner (y up), as Input documents: window points are scaled by the high-DPI pixel ratio and
// taken relative to the screen's rect in the window (a letterboxed game sits inside bars).
// Escape and the Android back button press Key::Back (Escape also Key::Escape).
class SdlInput {
public:
    explicit SdlInput(engine::Input& input) : _input(input) {}

    // Window size in points, framebuffer size in pixels and display DPI; also sets the
    // screen of Input. Call at start and when the window is resized.
    void SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize, float dpi);
    // The same with the game's screen as a rect of the framebuffer (x, y from the top-left,
    // width, height in pixels); Input's screen is that rect.
    void SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize, float dpi, const glm::ivec4& screenRect);
    // Starts a frame's events: lifts contacts that went down and up within the previous
    // frame, so each tap shows Began for one frame before it Ends.
    void BeginFrame();
    // Feeds one SDL event; returns whether it was an input event.
    bool HandleEvent(const SDL_Event& event);
    // Cancels every contact (focus lost, app sent to the background).
    void CancelAll();
    // Turns SDL text input events (and the on-screen keyboard) on or off; off at start.
    void SetTextInput(bool on);
    bool TextInputActive() const { return _textInput; }

private:
    struct Contact {
        bool mouse;
        int64_t sdlFinger;    // SDL finger id; unused for the mouse
        int fingerId;         // the engine's id
        bool beganThisFrame;
        bool pendingEnd;      // lifted in the frame it went down: ended next frame
        glm::vec2 endPosition;
    };
    Contact* Find(bool mouse, int64_t sdlFinger);
    int FreeFingerId() const;
    void Down(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    void Motion(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    void Up(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    glm::vec2 FromWindowPoint(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    engine::Input& _input;
    std::vector<Contact> _contacts;
    glm::vec2 _windowSize{1.0f};
    glm::vec2 _drawableSize{1.0f};
    glm::vec4 _screenRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool _textInput = false;
};

} // namespace sk::platform
