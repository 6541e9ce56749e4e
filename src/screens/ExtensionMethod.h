#pragma once

#include "engine/events/CallbackList.h"

namespace sk::engine {
class Button;
}

namespace sk {

// Attaches the shared click sound to buttons: the sound player listens to OnButtonClicked.
class ExtensionMethod {
public:
    ExtensionMethod() = delete;

    // Raised by every click of a button given the click sound.
    inline static engine::CallbackList<> OnButtonClicked;

    // Adds a click listener to button that raises OnButtonClicked.
    static void PlayButtonClickSound(engine::Button& button);
};

} // namespace sk
