/*
 * Turns SDL events into touches, keys and text of the engine's Input. Mouse and finger positions
 * are first converted to pixels of the game's screen, then pass through Down, Motion and Up, which
 * use _contacts to map SDL's pointers to engine finger ids. A contact released in the frame it
 * began stays in that list until the next BeginFrame ends it, so BeginFrame has to run before the
 * frame's events are handled.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/core/Input.h"

#include <SDL.h>

#include <algorithm>

namespace sk::platform {
namespace {

using engine::Key;

// Returns false and leaves key unset for codes it does not list. Escape and back are matched in
// HandleEvent instead, since Escape presses two engine keys.
bool ToKey(SDL_Keycode code, Key& key)
{
    switch (code) {
    case SDLK_RETURN: case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    case SDLK_DELETE: key = Key::Delete; return true;
    case SDLK_HOME: key = Key::Home; return true;
    case SDLK_END: key = Key::End; return true;
    default: break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        // Relies on both enums numbering F1 to F12 in sequence: SDLK_F3 lies 2 past SDLK_F1 and
        // gives Key::F1 + 2.
        key = static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
        return true;
    }
    return false;
}

} // namespace

void SdlInput::SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize, float dpi)
{
    SetScreen(windowSize, drawableSize, dpi, {0, 0, drawableSize.x, drawableSize.y});
}

void SdlInput::SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize, float dpi,
                         const glm::ivec4& screenRect)
{
    // Sizes of at least 1 keep FromWindowPoint from dividing by zero when a window reports no
    // area.
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
    _screenRect = glm::vec4(screenRect.x, screenRect.y, std::max(screenRect.z, 1), std::max(screenRect.w, 1));
    _input.SetScreen(static_cast<int>(_screenRect.z), static_cast<int>(_screenRect.w), dpi);
}

// With an 800x600 window, a 1600x1200 drawable and the rect {0, 100, 1600, 1000}, point (10, 100)
// is pixel (20, 200) and returns (20, 100 + 1000 - 200) = (20, 900). Nothing is clamped, so points
// in the bars fall outside the screen's range.
glm::vec2 SdlInput::FromWindowPoint(int x, int y) const
{
    const glm::vec2 scale = _drawableSize / _windowSize;
    const glm::vec2 pixel{static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
    return {pixel.x - _screenRect.x, _screenRect.y + _screenRect.w - pixel.y};
}

// SDL gives finger positions as fractions of the window, so the drawable size alone turns them
// into pixels.
glm::vec2 SdlInput::FromNormalised(float x, float y) const
{
    const glm::vec2 pixel{x * _drawableSize.x, y * _drawableSize.y};
    return {pixel.x - _screenRect.x, _screenRect.y + _screenRect.w - pixel.y};
}

void SdlInput::BeginFrame()
{
    for (Contact& c : _contacts) {
        // From now on a release of this contact ends it directly in Up.
        c.beganThisFrame = false;
        if (c.pendingEnd) _input.EndTouch(c.fingerId, c.endPosition);
    }
    std::erase_if(_contacts, [](const Contact& c) { return c.pendingEnd; });
}

SdlInput::Contact* SdlInput::Find(bool mouse, int64_t sdlFinger)
{
    // A contact waiting for its end does not match, so pressing again in the same frame starts a
    // new one with its own id.
    for (Contact& c : _contacts)
        if (c.mouse == mouse && (mouse || c.sdlFinger == sdlFinger) && !c.pendingEnd) return &c;
    return nullptr;
}

int SdlInput::FreeFingerId() const
{
    for (int id = 0;; ++id) {
        // An id still listed in Input::touches counts as taken even if its contact is gone, so a
        // new press cannot be mixed up with the old touch.
        const bool used = std::any_of(_contacts.begin(), _contacts.end(), [id](const Contact& c) { return c.fingerId == id; }) ||
                          std::any_of(_input.touches.begin(), _input.touches.end(),
                                      [id](const engine::Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void SdlInput::Down(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    if (Find(mouse, sdlFinger) != nullptr) {   // a repeated down for a held contact
        Motion(mouse, sdlFinger, pixel);
        return;
    }
    const int id = FreeFingerId();
    _contacts.push_back({mouse, sdlFinger, id, true, false, pixel});
    _input.BeginTouch(id, pixel);
}

void SdlInput::Motion(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    if (Contact* c = Find(mouse, sdlFinger)) _input.MoveTouch(c->fingerId, pixel);
}

void SdlInput::Up(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    Contact* c = Find(mouse, sdlFinger);
    if (c == nullptr) return;
    if (c->beganThisFrame) {
        // The touch moves to the release point now, while its end waits for BeginFrame.
        _input.MoveTouch(c->fingerId, pixel);
        c->pendingEnd = true;
        c->endPosition = pixel;
        return;
    }
    _input.EndTouch(c->fingerId, pixel);
    // The id is copied because erasing shifts the vector's elements under c.
    const int id = c->fingerId;
    std::erase_if(_contacts, [id](const Contact& other) { return other.fingerId == id; });
}

void SdlInput::CancelAll()
{
    // This includes contacts with a pending end, so the next BeginFrame has nothing left to end.
    for (const Contact& c : _contacts) _input.CancelTouch(c.fingerId);
    _contacts.clear();
}

bool SdlInput::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as mouse events; skipping those keeps one finger from making
        // two contacts.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Down(true, 0, FromWindowPoint(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Motion(true, 0, FromWindowPoint(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Up(true, 0, FromWindowPoint(e.button.x, e.button.y));
        return true;
    case SDL_FINGERDOWN:
        Down(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        Motion(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        Up(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode code = e.key.keysym.sym;
        auto apply = [&](Key key) { down ? _input.PressKey(key) : _input.ReleaseKey(key); };
        if (code == SDLK_ESCAPE) {
            apply(Key::Escape);
            apply(Key::Back);
        } else if (code == SDLK_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            apply(Key::Back);
        } else if (Key key; ToKey(code, key)) {
            apply(key);
        }
        return true;
    }
    case SDL_TEXTINPUT:
        if (_textInput) _input.AddText(e.text.text);
        return true;
    default:
        return false;
    }
}

void SdlInput::SetTextInput(bool on)
{
    // The flag is kept even when video is not running and SDL is not called, and it alone decides
    // whether HandleEvent passes text on.
    _textInput = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace sk::platform
