/*
 * Splits the bytes of a descriptor into lines without waiting for more to arrive. Next reads only
 * when no finished line is queued, and lines already queued come out before End is reported. Once
 * read returns zero or fails for good, the end is remembered and the descriptor is not read again.
 */
#include "app/StreamScriptSource.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace sk {

StreamScriptSource::StreamScriptSource(int fd, std::string name) : _fd(fd), _name(std::move(name)) {}

void StreamScriptSource::ReadAvailable() {
    char buffer[4096];
    while (!_eof) {
        pollfd p{_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;  // nothing to read now
        // A hang-up or error also leads on to read, whose result decides whether the stream has
        // ended.
        if ((p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return;
        const ssize_t n = ::read(_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            _eof = true;
            break;
        }
        _partial.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t nl; (nl = _partial.find('\n', start)) != std::string::npos; start = nl + 1)
            _lines.push_back(_partial.substr(start, nl - start));
        // From "tap 1 2\nfr" the line "tap 1 2" is queued and "fr" stays until later bytes
        // complete it.
        _partial.erase(0, start);
    }
    // A last line without a newline still counts once the stream has ended.
    if (_eof && !_partial.empty()) {
        _lines.push_back(std::move(_partial));
        _partial.clear();
    }
}

ScriptSource::Poll StreamScriptSource::Next(std::string& line) {
    if (_lines.empty()) ReadAvailable();
    if (!_lines.empty()) {
        line = std::move(_lines.front());
        _lines.pop_front();
        return Poll::Line;
    }
    return _eof ? Poll::End : Poll::Pending;
}

}  // namespace sk
