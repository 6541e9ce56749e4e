/*
 * Feeds hand-built SDL events into SdlInput and checks the touches, keys and text that appear in
 * the engine Input it was constructed with. The fixture owns both objects, so a test drives one
 * and asserts on the other without a window. Positions go in as SDL gives them, with y growing
 * downwards, and come out as framebuffer pixels with y growing upwards. Phases and key edges
 * belong to one frame, so a test calls NextFrame wherever the game would move on to its next
 * update.
 */
#include "platform/sdl/SdlInput.h"

#include "engine/core/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace sk;
using engine::Key;
using engine::TouchPhase;

namespace {

// A 540x960-point window on a 2x screen: 1080x1920 framebuffer pixels.
struct SdlInputFixture : testing::Test {
    engine::Input input;
    // Members are constructed in declaration order, so input has to stay above sdl, which takes it
    // on construction.
    platform::SdlInput sdl{input};
    SdlInputFixture() { sdl.SetScreen({540, 960}, {1080, 1920}, 320.0f); }

    // SDL_Event is a union, so only the member that matches the type may be filled. The zeroed
    // "which" differs from SDL_TOUCH_MOUSEID, so these count as real mouse events.
    void Mouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        sdl.HandleEvent(e);
    }
    // Finger coordinates are fractions of the window from 0 to 1, unlike the mouse's window
    // points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.HandleEvent(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode code)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        sdl.HandleEvent(e);
    }
    // Ends a frame as Scene::Step does, then starts the next one's events.
    void NextFrame()
    {
        // The order matters: the old frame is closed before the new one opens. A lift held back
        // from the old frame is visible once both calls are done.
        input.EndFrame();
        sdl.BeginFrame();
    }
};

} // namespace

TEST_F(SdlInputFixture, MouseIsFingerZeroInBottomLeftFramebufferPixels)
{
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    EXPECT_FLOAT_EQ(input.Dpi(), 320.0f);
    Mouse(SDL_MOUSEMOTION, 100, 100);   // hovering is no touch
    EXPECT_TRUE(input.touches.empty());

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The point (10, 20) doubles to (20, 40) in pixels, and y is then counted from the bottom:
    // 1920 - 40 = 1880.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(20, 1920 - 40));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    NextFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    Mouse(SDL_MOUSEMOTION, 15, 20);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Five points to the right are ten pixels on the 2x screen.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, 0));

    NextFrame();
    Mouse(SDL_MOUSEBUTTONUP, 15, 20);
    // A lifted touch stays readable as Ended for the rest of its frame and is gone after the next
    // NextFrame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    NextFrame();
    EXPECT_TRUE(input.touches.empty());
}

// A letterboxed game: a 1280x720 window shows a 405x720 screen 437 pixels from the left.
// Mouse and touch land in the screen's own pixels, so a click on what is drawn reaches it.
TEST_F(SdlInputFixture, PositionsAreRelativeToALetterboxedScreen)
{
    // The last argument is the screen's rectangle inside the window: left, top, width, height.
    sdl.SetScreen({1280, 720}, {1280, 720}, 96.0f, {437, 0, 405, 720});
    EXPECT_EQ(input.ScreenWidth(), 405);
    EXPECT_EQ(input.ScreenHeight(), 720);
    // The left bar is taken off x, 537 - 437 = 100, and y is flipped within the screen's height,
    // 720 - 20 = 700.
    Mouse(SDL_MOUSEBUTTONDOWN, 437 + 100, 20);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 700));
    Mouse(SDL_MOUSEBUTTONUP, 437 + 100, 20);
    // Press and release fell in one frame, so the first call shows Ended and the second removes
    // the touch. Both are needed before the finger below can be the only contact.
    NextFrame();
    NextFrame();
    // Bars above and below: a finger at the middle of a 360x960 window is the screen's middle.
    sdl.SetScreen({360, 960}, {360, 960}, 96.0f, {0, 160, 360, 640});
    // The fraction covers the whole window, bars included: y is 0.5 * 960 = 480, less the 160 bar
    // is 320, and flipped 640 - 320 = 320.
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(180, 320));
}

TEST_F(SdlInputFixture, TapWithinOneFrameBeginsThenEnds)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The lift is held until the next frame, so a game that polls once per frame still sees Began.
    // The position already follows the release: 102 * 2 = 204 and 1920 - 200 = 1720.
    Mouse(SDL_MOUSEBUTTONUP, 102, 100);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(204, 1720));
    NextFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(SdlInputFixture, TouchFingersGetSmallIdsAndTheFirstStaysFirst)
{
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    NextFrame();
    // SDL's id 42 is lower than 9001, yet this finger comes second: order and small ids follow
    // arrival, not SDL's numbers.
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(540, 1440));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.MousePosition(), glm::vec2(540, 1440));   // the pointer is the first finger
    NextFrame();
    Finger(SDL_FINGERMOTION, 42, 0.2f, 0.9f);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    // The move is 0.1 of the 1080-pixel width.
    EXPECT_EQ(input.GetTouch(1).deltaPosition, glm::vec2(108, 0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    // Mouse events SDL makes up from touches are ignored.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    // This id marks a mouse event that SDL derived from a touch; taking it would count the same
    // finger twice.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    sdl.HandleEvent(synthetic);
    EXPECT_EQ(input.TouchCount(), 2);
}

TEST_F(SdlInputFixture, CancelAllCancelsEveryContact)
{
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    NextFrame();
    sdl.CancelAll();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);   // the lift after a cancel is ignored
    NextFrame();
    EXPECT_TRUE(input.touches.empty());
}

TEST_F(SdlInputFixture, EscapeAndAndroidBackAreBackKeysAndTextNeedsTextInput)
{
    struct Case { SDL_Keycode code; Key key; };
    // Escape is listed twice because one press has to set both Back and Escape.
    const Case cases[] = {{SDLK_ESCAPE, Key::Back}, {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Back},
                          {SDLK_RETURN, Key::Return}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_F5, Key::F5}};
    for (const Case& c : cases) {
        KeyEvent(SDL_KEYDOWN, c.code);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.code;
        KeyEvent(SDL_KEYUP, c.code);
        EXPECT_TRUE(input.GetKeyUp(c.key)) << c.code;
        // Starts a new frame so that key edges left by one Escape case cannot satisfy the next.
        NextFrame();
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "hé");
    sdl.HandleEvent(text);
    // Text that arrives while text input is off is dropped, not queued: after switching it on,
    // only the second event's text shows.
    EXPECT_EQ(input.TextInput(), "");
    sdl.SetTextInput(true);
    sdl.HandleEvent(text);
    EXPECT_EQ(input.TextInput(), "hé");
    EXPECT_TRUE(sdl.TextInputActive());
}
