#pragma once

#include <string>
#include <vector>

namespace sk::platform {

// Starts a helper program detached from the game, without a shell: the arguments
// reach it exactly as given, one each. The child is reaped at once (double fork),
// so the game never waits for the program to finish.
class ProcessLauncher {
public:
    // Starts program (a name looked up in PATH, or a path) with the given
    // arguments; returns whether it was started. A program that cannot be found
    // or executed gives false and one log line.
    static bool Launch(const std::string& program, const std::vector<std::string>& arguments);
    // The file that program names: itself when it holds a '/', else the first
    // executable match in PATH; empty when there is none.
    static std::string Resolve(const std::string& program);
};

} // namespace sk::platform
