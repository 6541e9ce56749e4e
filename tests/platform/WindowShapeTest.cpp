#include "platform/WindowShape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sk::platform {
namespace {

struct FitCase {
    glm::ivec2 window;
    glm::ivec4 screen;
};

// The portrait reference fitted whole and centred in windows of every shape.
TEST(WindowShape, FitsThePortraitScreenWholeAndCentredInAnyWindow) {
    const WindowShape shape;
    const FitCase cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // the reference shape fills the window
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{1280, 720}, {437, 0, 405, 720}},    // landscape: bars left and right
        {{360, 960}, {0, 160, 360, 640}},     // narrow: bars above and below
        {{541, 960}, {0, 0, 541, 960}},       // within a pixel of the shape: no bar
        {{1, 1}, {0, 0, 1, 1}},
        {{0, 0}, {0, 0, 1, 1}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(shape.Fit(c.window), c.screen) << c.window.x << "x" << c.window.y;
    }
}

TEST(WindowShape, LoadsTheShippedFileAndKeepsDefaultsForBadFields) {
    const WindowShape shipped = WindowShape::Load("data/config/window.json");
    EXPECT_FLOAT_EQ(shipped.aspect.x / shipped.aspect.y, 1080.0f / 1920.0f);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sk_window_shape_test.json";
    std::ofstream(file) << R"({"aspect": [4, 3], "barColor": [2, 0, 0, 1]})";
    const WindowShape read = WindowShape::Load(file);
    EXPECT_EQ(read.aspect, glm::vec2(4, 3));
    EXPECT_EQ(read.barColor, WindowShape{}.barColor) << "a colour outside 0..1 keeps the default";
    std::filesystem::remove(file);
    EXPECT_EQ(WindowShape::Load(file).aspect, WindowShape{}.aspect);
}

} // namespace
} // namespace sk::platform
