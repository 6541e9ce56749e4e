#pragma once

namespace sk::platform {

class SdlInput;

// What the event pump saw besides input.
struct SdlEventResult {
    bool quit = false;           // window closed or the app asked to quit
    bool resized = false;        // drawable size may have changed
    bool focusLost = false;
    bool enteredBackground = false;
};

// Drains SDL's event queue once per frame, handing input events to SdlInput.
class SdlEvents {
public:
    // Polls every pending event; call once per frame after SdlInput::BeginFrame.
    static SdlEventResult Pump(SdlInput& input);
};

} // namespace sk::platform
