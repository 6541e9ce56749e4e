#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace sk::engine {

// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are in pixels with the origin at the
// bottom-left corner of the screen, x to the right and y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reacts to. `Back` is the phone's back button.
enum class Key : std::uint8_t {
    Escape, Back, Return, Backspace, Left, Right, Up, Down, Space, Tab, Delete, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// One typing event of the frame: text typed (non-empty `text`) or a key press; `repeat`
// marks a press of a key already held (its auto-repeat).
struct TypedInput {
    std::string text;
    Key key = Key::Count;
    bool repeat = false;
};

// The frame's input: plain data filled by the platform layer (or a test) before
// Scene::Step, read by components during the frame. Scene::Step calls EndFrame at
// the end of the frame, which ages the state for the next one: ended touches go,
// the others become Stationary until moved again, key presses and text clear.
class Input {
public:
    std::vector<Touch> touches;  // this frame's touches, in the order they began

    // Number of touches this frame.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Touch `index` (0 <= index < TouchCount()).
    const Touch& GetTouch(int index) const { return touches[static_cast<std::size_t>(index)]; }

    // Pointer position: the first touch, or where the last one was released.
    glm::vec2 MousePosition() const { return _pointer; }
    // Pointer button 0 went down this frame (the first touch began).
    bool GetMouseButtonDown(int button) const;
    // Pointer button 0 is held this frame.
    bool GetMouseButton(int button) const;
    // Pointer button 0 went up this frame (the first touch ended or was canceled).
    bool GetMouseButtonUp(int button) const;

    // The key went down this frame.
    bool GetKeyDown(Key key) const { return _keyDown[Index(key)]; }
    // The key is held.
    bool GetKey(Key key) const { return _keyHeld[Index(key)]; }
    // The key went up this frame.
    bool GetKeyUp(Key key) const { return _keyUp[Index(key)]; }
    // UTF-8 text typed this frame.
    const std::string& TextInput() const { return _text; }
    // This frame's typed text and key presses (held-key repeats too) in the order they came.
    const std::vector<TypedInput>& Typed() const { return _typed; }

    // Screen size in pixels and density, set by the platform.
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    float Dpi() const { return _dpi; }
    void SetScreen(int width, int height, float dpi);

    // Feeding helpers for the platform and tests, called between frames.
    // A finger goes down at `position` (phase Began).
    void BeginTouch(int fingerId, glm::vec2 position);
    // A finger moves (phase Moved, unless it only began this frame).
    void MoveTouch(int fingerId, glm::vec2 position);
    // A finger is lifted (phase Ended) or the touch is canceled by the system.
    void EndTouch(int fingerId, glm::vec2 position);
    void CancelTouch(int fingerId);
    // A key goes down or up.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Text typed since the last frame.
    void AddText(const std::string& text);

    // Ages the state for the next frame (called by Scene::Step at the end of a frame).
    void EndFrame();
    // Drops every touch, key and text (e.g. when the app loses focus).
    void Reset();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* FindTouch(int fingerId);
    void UpdatePointer();

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    bool _keyDown[kKeys] = {};
    bool _keyHeld[kKeys] = {};
    bool _keyUp[kKeys] = {};
    std::string _text;
    std::vector<TypedInput> _typed;
    glm::vec2 _pointer{0.0f};
    bool _pointerDown = false;      // first touch began this frame
    bool _pointerUp = false;        // first touch ended this frame
    int _pointerFinger = -1;        // finger that drives the pointer
    int _screenWidth = 1080;
    int _screenHeight = 1920;
    float _dpi = 160.0f;
};

}  // namespace sk::engine
