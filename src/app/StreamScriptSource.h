#pragma once

#include "app/ScriptSource.h"

#include <deque>
#include <string>

namespace sk {

// Script lines read from a file descriptor (standard input for `--script -`) as they
// arrive: each poll takes what is readable without waiting, so the game keeps
// running between commands sent by a driver program.
class StreamScriptSource final : public ScriptSource {
public:
    explicit StreamScriptSource(int fd, std::string name = "<stdin>");

    Poll Next(std::string& line) override;
    const std::string& Name() const override { return _name; }
    bool IsComplete() const override { return false; }

private:
    void ReadAvailable();

    int _fd;
    std::string _name;
    std::string _partial;
    std::deque<std::string> _lines;
    bool _eof = false;
};

}  // namespace sk
