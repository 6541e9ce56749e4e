/*
 * Turns script lines into input events and host calls, advancing a small state machine once per
 * frame. Update first sends the releases left over from the frame before, then tests the wait
 * conditions, then fetches and executes commands until one of them ends the frame's run. Commands
 * come from the queue that Check filled or straight from the source, and both routes share one
 * parser and one line counter. Parse errors and host errors both end in Fail, and Update does
 * nothing more once the state has left Running.
 */
#include "app/ScriptRunner.h"

#include "app/ReferenceLayout.h"
#include "app/ScriptHost.h"
#include "engine/core/Input.h"

namespace sk {

namespace {
// Half a microsecond of slack so that 60 frames of 1/60 s make one second.
constexpr double kClockSlack = 5e-7;
}  // namespace

ScriptRunner::ScriptRunner(std::unique_ptr<ScriptSource> source, ScriptHost& host)
    : _source(std::move(source)),
      _host(host),
      _parser([this](std::string_view name, const std::vector<std::string>& args) {
          // The lambda captures this, so the parser works only while the runner stays at the same
          // address.
          return _host.CheckCustomCommand(name, args);
      }) {}

void ScriptRunner::Fail(int line, const std::string& message) {
    _state = State::Failed;
    _error = _source->Name() + ":" + std::to_string(line) + ": " + message;
}

bool ScriptRunner::Parse(const std::string& text, int lineNumber, ScriptCommand& out, bool& isCommand) {
    ScriptParser::Result r = _parser.ParseLine(text, lineNumber);
    if (!r.error.empty()) {
        Fail(lineNumber, r.error);
        return false;
    }
    // A line can parse without error and still hold no command; out is then left as it was and the
    // callers go on to the next line.
    isCommand = r.command.has_value();
    if (isCommand) out = std::move(*r.command);
    return true;
}

bool ScriptRunner::Check() {
    if (_state == State::Failed) return false;
    // A source that is still delivering lines passes unread; Fetch parses its lines one by one, so
    // a wrong line there fails in the middle of the run.
    if (!_source->IsComplete()) return true;
    std::string text;
    while (_source->Next(text) == ScriptSource::Poll::Line) {
        ScriptCommand c;
        bool isCommand = false;
        // The counter rises for each line read, with or without a command, so errors carry the
        // 1-based line number of the text.
        if (!Parse(text, ++_linesRead, c, isCommand)) return false;
        if (isCommand) _queue.push_back(std::move(c));
    }
    return true;
}

ScriptRunner::Next ScriptRunner::Fetch(ScriptCommand& out) {
    if (!_queue.empty()) {
        out = std::move(_queue.front());
        _queue.pop_front();
        return Next::Command;
    }
    std::string text;
    for (;;) {
        switch (_source->Next(text)) {
        case ScriptSource::Poll::Pending: return Next::Pending;
        case ScriptSource::Poll::End: return Next::End;
        case ScriptSource::Poll::Line: break;
        }
        bool isCommand = false;
        if (!Parse(text, ++_linesRead, out, isCommand)) return Next::Error;
        if (isCommand) return Next::Command;
    }
}

bool ScriptRunner::Blocked() const {
    // With 10 frames run, `frames 3` sets the target to 13: counts 10 to 12 block and 13 goes on.
    // A negative target means no wait.
    if (_untilFrame >= 0 && _host.FramesRun() < _untilFrame) return true;
    // If rounding leaves the clock at 0.9999999 for a target of 1.0, the slack lifts it to
    // 1.0000004 and the wait ends on this frame instead of the next.
    if (_untilClock >= 0.0 && _host.ScriptClock() + kClockSlack < _untilClock) return true;
    return false;
}

ScriptRunner::State ScriptRunner::Update() {
    if (_state != State::Running) return _state;
    engine::Input& input = _host.ScriptInput();
    // Releases go out before new commands, because all script touches share one finger: of two
    // taps in a row, the first must end before the second begins.
    if (_releaseTouch) {
        input.EndTouch(kScriptFinger, _releaseAt);
        _releaseTouch = false;
        _touchDown = false;
    }
    if (_releaseKey) {
        input.ReleaseKey(_key);
        _releaseKey = false;
    }
    if (Blocked()) return _state;
    _untilFrame = -1;
    _untilClock = -1.0;

    for (;;) {
        ScriptCommand c;
        switch (Fetch(c)) {
        case Next::Pending: return _state;
        case Next::Error: return _state;
        case Next::End: _state = State::Finished; return _state;
        case Next::Command: break;
        }
        // A host command that fails still returns true from Execute, so the state is tested as
        // well to stop the run there.
        if (!Execute(c) || _state != State::Running) return _state;
    }
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    engine::Input& input = _host.ScriptInput();
    const ReferenceLayout layout(_host.ScreenPixels());
    switch (c.op) {
    case Op::Wait:
        if (c.seconds <= 0.0) return true;
        _untilClock = _host.ScriptClock() + c.seconds;
        return false;
    case Op::Frames:
        if (c.frames == 0) return true;
        _untilFrame = _host.FramesRun() + c.frames;
        return false;
    case Op::Tap:
        input.BeginTouch(kScriptFinger, layout.ToScreen(c.point));
        _releaseTouch = true;
        _releaseAt = layout.ToScreen(c.point);
        return false;
    case Op::Press:
        // Pressing again while down moves the finger (a drag).
        input.BeginTouch(kScriptFinger, layout.ToScreen(c.point));
        _touchDown = true;
        return false;
    case Op::Release:
        // Only `press` sets this flag, so a `release` straight after a `tap` is an error.
        if (!_touchDown) {
            Fail(c.line, "'release' without a 'press' before it");
            return false;
        }
        input.EndTouch(kScriptFinger, layout.ToScreen(c.point));
        _touchDown = false;
        return false;
    case Op::Key:
        input.PressKey(c.key);
        _releaseKey = true;
        _key = c.key;
        return false;
    case Op::Type:
        input.AddText(c.text);
        return false;
    case Op::Screenshot:
        if (std::string e = _host.TakeScreenshot(c.text); !e.empty()) Fail(c.line, e);
        return true;
    case Op::Dump:
        if (std::string e = _host.WriteDump(c.text); !e.empty()) Fail(c.line, e);
        return true;
    case Op::Quit:
        _state = State::Finished;
        return false;
    case Op::Custom:
        if (std::string e = _host.RunCustomCommand(c.words); !e.empty()) Fail(c.line, e);
        return true;
    }
    return true;
}

}  // namespace sk
