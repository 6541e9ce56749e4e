#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {
class Input;
}

namespace sk {

// What a script acts on: the application, or a stand-in in tests.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // The input the next frame will read.
    virtual engine::Input& ScriptInput() = 0;
    // The screen in pixels, for mapping reference-layout points.
    virtual glm::vec2 ScreenPixels() const = 0;
    // Seconds on the clock `wait` counts: the frame clock under a fixed step, else real time.
    virtual double ScriptClock() const = 0;
    // Frames run so far.
    virtual std::int64_t FramesRun() const = 0;
    // Saves the frame just drawn as PNG; returns an error text or empty.
    virtual std::string TakeScreenshot(const std::string& path) = 0;
    // Writes the state dump to path ("-" = one line on standard output); error text or empty.
    virtual std::string WriteDump(const std::string& path) = 0;
    // Checks a line's words against the harness's commands: empty when no command has this
    // name; else the error text of its arguments, empty when they are fine.
    virtual std::optional<std::string> CheckCustomCommand(std::string_view name,
                                                          const std::vector<std::string>& args) const = 0;
    // Runs a registered command (words[0] is its name); error text or empty.
    virtual std::string RunCustomCommand(const std::vector<std::string>& words) = 0;
};

}  // namespace sk
