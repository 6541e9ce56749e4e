#pragma once

namespace sk::platform {

// Where the mixer's sound goes: a real device pulling from its own thread, or nothing.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;

    // Whether a device is consuming the mix (false when running silently).
    virtual bool IsActive() const = 0;
    // Frames per second the output plays; the mixer is set to this rate.
    virtual int SampleRate() const = 0;
    // Suspends or restarts pulling from the mixer (the app going to the background).
    virtual void SetPaused(bool paused) = 0;
};

} // namespace sk::platform
