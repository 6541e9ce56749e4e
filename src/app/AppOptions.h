#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sk {

struct AppOptionsResult;

// How the game was started: the command line, parsed.
struct AppOptions {
    // How frames reach the screen.
    enum class Video { Window, Offscreen, Headless };
    // Which scene the app builds.
    enum class SceneKind { Game, Demo, Editor };

    std::string dataDir;                 // --data DIR; empty = the default folder
    std::string userDir;                 // --user-dir DIR; empty = the platform's pref path
    std::uint64_t seed = kDefaultSeed;   // --seed N
    bool fixedStep = false;              // --fixed-step: every frame is 1/60 s
    int width = 540;                     // --size WxH: window size in screen points
    int height = 960;
    Video video = Video::Window;         // --offscreen / --headless
    std::string script;                  // --script FILE, "-" = standard input
    SceneKind scene = SceneKind::Game;   // --render-demo: the demo scene; --editor: the editor
    std::string editorLevel;             // --editor LEVEL: a level number or a level file
    std::string captureIn, captureOut;   // --capture IN OUT: the headless capture
    bool engineDemo = false;             // --demo: print the headless engine demo's log
    bool help = false;                   // --help

    // Play is deterministic by default: the same seed every run unless told otherwise.
    static constexpr std::uint64_t kDefaultSeed = 20240601;

    // Parses the arguments after the program name. On failure the error names the
    // offending option; the caller prints it with Usage() and exits with code 2.
    static AppOptionsResult Parse(std::span<const std::string_view> args);
    // The --help text.
    static std::string Usage();
};

// Parsed options, or why they could not be parsed.
struct AppOptionsResult {
    std::optional<AppOptions> options;
    std::string error;
};

}  // namespace sk
