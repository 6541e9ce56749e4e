#pragma once

#include "engine/core/Input.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace sk {

// One line of a harness script, parsed.
struct ScriptCommand {
    enum class Op {
        Wait,        // seconds
        Frames,      // frames
        Tap,         // point: press now, release a frame later
        Press,       // point
        Release,     // point
        Key,         // key: down now, up a frame later
        Type,        // text
        Screenshot,  // text = PNG path
        Dump,        // text = JSON path, "-" = one line on standard output
        Quit,
        Custom,      // words[0] = a command registered with the harness, the rest its arguments
    };

    Op op = Op::Quit;
    int line = 0;                   // 1-based line in the script
    double seconds = 0.0;
    int frames = 0;
    glm::vec2 point{0.0f};          // reference-layout units, origin top-left
    engine::Key key = engine::Key::Escape;
    std::string text;
    std::vector<std::string> words;
};

}  // namespace sk
