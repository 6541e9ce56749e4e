#pragma once

#include "app/ScriptCommand.h"
#include "app/ScriptParser.h"
#include "app/ScriptSource.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace sk {

class ScriptHost;

// Plays a harness script against a host, a few commands per frame. The app calls
// Update once at the end of every frame (after it is drawn): commands run until one
// has to wait (`wait`, `frames`) or has fed input, which the next frame reads.
// `tap` and `key` release one frame after they press.
class ScriptRunner {
public:
    enum class State {
        Running,   // more to come
        Finished,  // `quit`, or the script ended
        Failed,    // Error() says where and why
    };

    // Touches from scripts use their own finger, apart from the mouse and real fingers.
    static constexpr int kScriptFinger = 10;

    ScriptRunner(std::unique_ptr<ScriptSource> source, ScriptHost& host);

    // Parses the whole script first when its source is complete (a file), so a wrong
    // line stops the run before anything happens. Call once the harness commands are
    // registered; false with Error() set.
    bool Check();
    // Runs the commands due now; see the class comment.
    State Update();

    State CurrentState() const { return _state; }
    // "script.txt:7: unknown command 'tapp'".
    const std::string& Error() const { return _error; }

private:
    enum class Next { Command, Pending, End, Error };
    Next Fetch(ScriptCommand& out);
    bool Parse(const std::string& text, int lineNumber, ScriptCommand& out, bool& isCommand);
    // Runs one command; returns whether the frame's run continues with the next one.
    bool Execute(const ScriptCommand& command);
    void Fail(int line, const std::string& message);
    bool Blocked() const;

    std::unique_ptr<ScriptSource> _source;
    ScriptHost& _host;
    ScriptParser _parser;
    std::deque<ScriptCommand> _queue;
    int _linesRead = 0;
    State _state = State::Running;
    std::string _error;

    // What the current command waits for.
    std::int64_t _untilFrame = -1;
    double _untilClock = -1.0;
    // Releases due next frame.
    bool _releaseTouch = false;
    glm::vec2 _releaseAt{0.0f};
    bool _releaseKey = false;
    engine::Key _key = engine::Key::Escape;
    bool _touchDown = false;
};

}  // namespace sk
