#pragma once

#include <string>

namespace sk {

// Where script lines come from: a file read at start, or a stream that delivers
// lines while the game runs.
class ScriptSource {
public:
    enum class Poll {
        Line,     // a line was returned
        Pending,  // nothing yet; ask again next frame
        End,      // no more lines will come
    };

    virtual ~ScriptSource() = default;
    // Takes the next line if one is there; never blocks.
    virtual Poll Next(std::string& line) = 0;
    // Name used in error messages ("script.txt", "<stdin>").
    virtual const std::string& Name() const = 0;
    // Whether every line is known from the start (so the whole script can be checked first).
    virtual bool IsComplete() const = 0;
};

}  // namespace sk
