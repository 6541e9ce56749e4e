#pragma once

#include "app/ScriptSource.h"

#include <deque>
#include <string>
#include <utility>

namespace sk {

// Script lines handed over one at a time by the program itself (the page's harness
// entry); never complete, so the runner asks again every frame.
class QueuedScriptSource final : public ScriptSource {
public:
    explicit QueuedScriptSource(std::string name) : _name(std::move(name)) {}

    // Adds a line after the ones not yet taken.
    void Push(std::string line) { _lines.push_back(std::move(line)); }

    Poll Next(std::string& line) override {
        if (_lines.empty()) return Poll::Pending;
        line = std::move(_lines.front());
        _lines.pop_front();
        return Poll::Line;
    }
    const std::string& Name() const override { return _name; }
    bool IsComplete() const override { return false; }

private:
    std::string _name;
    std::deque<std::string> _lines;
};

}  // namespace sk
