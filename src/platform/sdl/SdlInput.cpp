#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace sk::platform {

void SdlInput::SetScreen(const glm::ivec2& windowSize, const glm::ivec2& drawableSize)
{
    _windowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    _drawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

glm::vec2 SdlInput::FromWindowPoint(int x, int y) const
{
    const glm::vec2 scale = _drawableSize / _windowSize;
    return {static_cast<float>(x) * scale.x, _drawableSize.y - static_cast<float>(y) * scale.y};
}

glm::vec2 SdlInput::FromNormalised(float x, float y) const
{
    return {x * _drawableSize.x, (1.0f - y) * _drawableSize.y};
}

void SdlInput::BeginFrame()
{
    for (size_t i = _touches.size(); i-- > 0;) {
        SdlTouch& t = _touches[i];
        if (t.phase == SdlTouchPhase::Ended || t.phase == SdlTouchPhase::Canceled) {
            _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
            _contacts.erase(_contacts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.deltaPosition = glm::vec2(0.0f);
        if (_contacts[i].pendingEnd) {
            t.phase = SdlTouchPhase::Ended;
            _contacts[i].pendingEnd = false;
        } else {
            t.phase = SdlTouchPhase::Stationary;
        }
    }
    _keys.clear();
    _text.clear();
    _back = false;
}

SdlTouch* SdlInput::Find(bool mouse, int64_t sdlFinger)
{
    for (size_t i = 0; i < _touches.size(); ++i) {
        const Contact& c = _contacts[i];
        if (c.mouse == mouse && (mouse || c.sdlFinger == sdlFinger) && _touches[i].phase != SdlTouchPhase::Ended &&
            _touches[i].phase != SdlTouchPhase::Canceled && !c.pendingEnd)
            return &_touches[i];
    }
    return nullptr;
}

int SdlInput::FreeFingerId() const
{
    for (int id = 0;; ++id) {
        const bool used = std::any_of(_touches.begin(), _touches.end(), [id](const SdlTouch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void SdlInput::Begin(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    if (Find(mouse, sdlFinger) != nullptr) return;   // a repeated down for a held contact
    SdlTouch t;
    // The mouse is always finger 0; touches take the lowest id not in use.
    t.fingerId = mouse ? 0 : FreeFingerId();
    if (mouse && std::any_of(_touches.begin(), _touches.end(), [](const SdlTouch& o) { return o.fingerId == 0; }))
        t.fingerId = FreeFingerId();
    t.position = pixel;
    t.phase = SdlTouchPhase::Began;
    _touches.push_back(t);
    _contacts.push_back({mouse, sdlFinger, false});
}

void SdlInput::Move(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    SdlTouch* t = Find(mouse, sdlFinger);
    if (t == nullptr) return;
    t->deltaPosition += pixel - t->position;
    t->position = pixel;
    if (t->phase != SdlTouchPhase::Began) t->phase = SdlTouchPhase::Moved;
}

void SdlInput::End(bool mouse, int64_t sdlFinger, glm::vec2 pixel)
{
    SdlTouch* t = Find(mouse, sdlFinger);
    if (t == nullptr) return;
    t->deltaPosition += pixel - t->position;
    t->position = pixel;
    const size_t index = static_cast<size_t>(t - _touches.data());
    // A tap shorter than a frame still shows Began once before it ends.
    if (t->phase == SdlTouchPhase::Began) _contacts[index].pendingEnd = true;
    else t->phase = SdlTouchPhase::Ended;
}

void SdlInput::CancelAll()
{
    for (size_t i = 0; i < _touches.size(); ++i) {
        _touches[i].phase = SdlTouchPhase::Canceled;
        _contacts[i].pendingEnd = false;
    }
}

bool SdlInput::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        Begin(true, 0, FromWindowPoint(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        Move(true, 0, FromWindowPoint(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        End(true, 0, FromWindowPoint(e.button.x, e.button.y));
        return true;
    case SDL_FINGERDOWN:
        Begin(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        Move(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_FINGERUP:
        End(false, e.tfinger.fingerId, FromNormalised(e.tfinger.x, e.tfinger.y));
        return true;
    case SDL_KEYDOWN:
        if (e.key.repeat == 0) {
            _keys.push_back(e.key.keysym.sym);
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                _back = true;
        }
        return true;
    case SDL_KEYUP:
        return true;
    case SDL_TEXTINPUT:
        if (_textInput) _text += e.text.text;
        return true;
    default:
        return false;
    }
}

void SdlInput::SetTextInput(bool on)
{
    if (on == _textInput) return;
    _textInput = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace sk::platform
