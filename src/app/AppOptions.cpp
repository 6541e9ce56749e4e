#include "app/AppOptions.h"

#include "engine/core/ParseNumber.h"

namespace sk {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kEditorWidth = 1280;
constexpr int kEditorHeight = 800;

bool ParseInt(std::string_view text, int& out) {
    const std::optional<int> value = engine::ParseNumber<int>(text);
    if (value) out = *value;
    return value.has_value();
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

bool ParseSeed(std::string_view text, std::uint64_t& out) {
    const std::optional<std::uint64_t> value = engine::ParseNumber<std::uint64_t>(text);
    if (value) out = *value;
    return value.has_value();
}

}  // namespace

AppOptionsResult AppOptions::Parse(std::span<const std::string_view> args) {
    AppOptions o;
    bool offscreen = false, headless = false, sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Options that take a value accept "--opt VALUE" and "--opt=VALUE".
        std::string_view name = a;
        std::optional<std::string_view> inlineValue;
        if (a.starts_with("--")) {
            if (const std::size_t eq = a.find('='); eq != std::string_view::npos) {
                name = a.substr(0, eq);
                inlineValue = a.substr(eq + 1);
            }
        }
        auto value = [&](std::string_view& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) -> std::optional<std::string> {
            if (inlineValue) return "option " + std::string(name) + " takes no value";
            out = true;
            return std::nullopt;
        };
        std::string_view v;
        std::optional<std::string> flagError;
        if (name == "--help" || name == "-h") {
            flagError = flag(o.help);
        } else if (name == "--fixed-step") {
            flagError = flag(o.fixedStep);
        } else if (name == "--offscreen") {
            flagError = flag(offscreen);
        } else if (name == "--headless") {
            flagError = flag(headless);
        } else if (name == "--demo") {
            flagError = flag(o.engineDemo);
        } else if (name == "--render-demo") {
            bool demo = false;
            flagError = flag(demo);
            if (demo) o.scene = SceneKind::Demo;
        } else if (name == "--capture") {
            if (inlineValue || i + 2 >= args.size() || args[i + 1].empty() || args[i + 2].empty())
                return {std::nullopt, "option --capture needs two files: IN.json OUT.json"};
            o.captureIn = args[++i];
            o.captureOut = args[++i];
        } else if (name == "--data" || name == "--user-dir" || name == "--script" || name == "--seed" ||
                   name == "--size" || name == "--editor") {
            if (!value(v)) return {std::nullopt, "option " + std::string(name) + " needs a value"};
            if (v.empty()) return {std::nullopt, "option " + std::string(name) + " needs a value"};
            if (name == "--data") o.dataDir = v;
            else if (name == "--editor") {
                o.editorLevel = v;
                o.scene = SceneKind::Editor;
            }
            else if (name == "--user-dir") o.userDir = v;
            else if (name == "--script") o.script = v;
            else if (name == "--seed" && !ParseSeed(v, o.seed))
                return {std::nullopt, "bad value for --seed: '" + std::string(v) + "' (expected a whole number >= 0)"};
            else if (name == "--size" && !ParseSize(v, o.width, o.height))
                return {std::nullopt, "bad value for --size: '" + std::string(v) + "' (expected WxH, e.g. 540x960)"};
            if (name == "--size") sizeGiven = true;
        } else {
            return {std::nullopt, "unknown option '" + std::string(a) + "'"};
        }
        if (flagError) return {std::nullopt, *flagError};
    }
    if (offscreen && headless) return {std::nullopt, "--offscreen and --headless cannot be combined"};
    o.video = headless ? Video::Headless : offscreen ? Video::Offscreen : Video::Window;
    if (o.scene == SceneKind::Editor && !o.captureIn.empty())
        return {std::nullopt, "--editor and --capture cannot be combined"};
    // The editor is a desktop tool: landscape, with room for its panel.
    if (o.scene == SceneKind::Editor && !sizeGiven) {
        o.width = kEditorWidth;
        o.height = kEditorHeight;
    }
    return {o, {}};
}

std::string AppOptions::Usage() {
    return "usage: spoolknit [options]\n"
           "  --data DIR       authored data folder (default: the source tree's data/, or ./data)\n"
           "  --user-dir DIR   folder for everything the game stores (default: the platform's pref path)\n"
           "  --seed N         seed of the scene's random numbers (default: a fixed seed)\n"
           "  --fixed-step     every frame advances exactly 1/60 s\n"
           "  --size WxH       window size (default 540x960)\n"
           "  --offscreen      render with SDL's offscreen driver, no display needed\n"
           "  --headless       no window and no rendering (implies --fixed-step)\n"
           "  --script FILE    run harness commands from FILE ('-' = standard input)\n"
           "  --render-demo    show the demo scene (a panel with a button) instead of the game\n"
           "  --editor LEVEL   edit a level record: a level number (levels.json order) or a .json file\n"
           "  --capture IN OUT load level file IN into the editing scene headless, apply the capture\n"
           "                   rules (cover tests, stand count, start height) and write OUT\n"
           "  --demo           run the headless engine demo and print its log\n"
           "  --help           this text\n";
}

}  // namespace sk
