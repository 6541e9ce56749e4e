/*
 * Finds an executable and starts it through two forks, so that it is no child of the game and
 * leaves no zombie. The middle process exits at once and is reaped here, while the grandchild runs
 * the program. A pipe carries an errno value back when the second fork or the exec fails.
 */
#include "platform/ProcessLauncher.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace sk::platform {

std::string ProcessLauncher::Resolve(const std::string& program) {
    if (program.empty()) {
        return {};
    }
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    // An unset PATH uses the default folders, but one set to empty searches nothing.
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // Drops the entry just taken: "/opt/bin::/usr/bin" yields "/opt/bin", an empty entry, then
        // "/usr/bin".
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) {
            continue; // an empty entry would mean the working folder; never search it
        }
        std::string candidate(folder);
        candidate += '/';
        candidate += program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

bool ProcessLauncher::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    const std::string file = Resolve(program);
    if (file.empty()) {
        Log::Warning("cannot start " + program + ": not found");
        return false;
    }
    // Everything the children use is prepared before fork.
    std::vector<char*> argv;
    // Two extra slots hold the program name and the closing null that execv requires. The pointers
    // refer into program and arguments, which outlive the call.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec), so the read below returns once the program runs.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Log::Warning("cannot start " + program + ": " + std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        // Saved first, because the close calls may overwrite errno.
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        Log::Warning("cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        // The new session detaches the program from the game's terminal; the second fork leaves it
        // orphaned, so the system reaps it later.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            // Gives the program an empty standard input, so it cannot consume input meant for the
            // game.
            const int devNull = ::open("/dev/null", O_RDONLY);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::close(devNull);
            }
            ::execv(file.c_str(), argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t ignored = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t ignored = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    // Waits only for the middle process, which exits right after forking; a signal merely restarts
    // the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    ssize_t got = 0;
    // The read can end only once every write end is closed, which is why the parent closed its own
    // copy above. Zero bytes mean that exec succeeded, while an int is the errno of the failure.
    do {
        got = ::read(report[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        Log::Warning("cannot start " + program + ": " + std::strerror(childError));
        return false;
    }
    return true;
}

} // namespace sk::platform
