#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace sk::platform {

// Phase of a contact within the current frame.
enum class SdlTouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One contact as the engine sees it. Positions are framebuffer pixels with the origin at
// the bottom-left corner (y up), like every screen point of the engine.
struct SdlTouch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    SdlTouchPhase phase = SdlTouchPhase::Began;
};

// Translates SDL mouse, touch, keyboard and text events into per-frame touches and keys.
// The mouse acts as finger 0. The first contact of a gesture is the pointer and stays
// first in Touches(); a second finger is tracked but never becomes the pointer.
class SdlInput {
public:
    // Sizes used to turn window points and normalised touch coordinates into pixels.
    void SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize);
    // Starts a frame: drops contacts that ended last frame, marks the rest Stationary,
    // clears the per-frame keys and text. Call before pumping the frame's events.
    void BeginFrame();
    // Feeds one SDL event; returns whether it was an input event.
    bool HandleEvent(const SDL_Event& event);
    // Cancels every contact (focus lost, app sent to the background).
    void CancelAll();

    const std::vector<SdlTouch>& Touches() const { return _touches; }
    // Back (Escape or the Android back button) pressed this frame.
    bool BackPressed() const { return _back; }
    // SDL keycodes pressed this frame.
    const std::vector<int32_t>& KeysPressed() const { return _keys; }
    // Text typed this frame (UTF-8), while text input is on.
    const std::string& Text() const { return _text; }
    // Turns the on-screen keyboard / text input events on or off.
    void SetTextInput(bool on);
    bool TextInputActive() const { return _textInput; }

private:
    struct Contact {
        bool mouse;
        int64_t sdlFinger;   // SDL finger id; unused for the mouse
        bool pendingEnd;     // lifted in the frame it went down: reported Ended next frame
    };
    SdlTouch* Find(bool mouse, int64_t sdlFinger);
    void Begin(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    void Move(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    void End(bool mouse, int64_t sdlFinger, glm::vec2 pixel);
    int FreeFingerId() const;
    glm::vec2 FromWindowPoint(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    std::vector<SdlTouch> _touches;
    std::vector<Contact> _contacts;   // parallel to _touches
    glm::vec2 _windowSize{1.0f};
    glm::vec2 _drawableSize{1.0f};
    std::vector<int32_t> _keys;
    std::string _text;
    bool _back = false;
    bool _textInput = false;
};

} // namespace sk::platform
