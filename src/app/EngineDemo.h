#pragma once

namespace sk {

// The headless engine demo: a spool freed when its cover goes, lifted, knitting
// stitches from a pool, with a pause in real time; each step is printed.
class EngineDemo {
public:
    // Runs six seconds of game at a fixed step and prints the log; returns 0.
    static int Run();
};

}  // namespace sk
