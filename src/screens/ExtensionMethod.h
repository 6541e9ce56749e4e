#pragma once

namespace sk::engine {
class Button;
}

namespace sk {

// Attaches the shared click sound to buttons: the sound player listens to ButtonClicked.
class ExtensionMethod {
public:
    ExtensionMethod() = delete;

    // Adds a click listener to button that raises ButtonClicked on its scene's hub.
    static void PlayButtonClickSound(engine::Button& button);
};

} // namespace sk
