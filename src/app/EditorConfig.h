#pragma once

#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// The level editor's authored values (config/editor.json): its camera and light, the drag
// grid, the selection marker, the verdict colours and the side panel's layout. Defaults are
// the shipped values.
struct EditorConfig {
    struct Camera {
        float distance = 27.0f;    // in front of the stack, world units
        float aboveFloor = 4.5f;   // looked-at height above the floor's camera height
        float fieldOfView = 45.0f; // vertical, degrees
        float nearClipPlane = 0.5f;
        float farClipPlane = 200.0f;
    };
    struct Light {
        glm::vec3 position{0.0f, 20.0f, -10.0f};
        float shadowStrength = 0.3f;
    };
    struct Selection {
        glm::vec4 color{1.0f, 0.78f, 0.15f, 0.35f};
        float margin = 0.25f;  // added to the selected object's box, world units
    };
    // The solver line's background by verdict.
    struct VerdictColors {
        glm::vec4 withoutChest{0.80f, 0.93f, 0.80f, 1.0f};
        glm::vec4 onlyWithChest{0.99f, 0.88f, 0.62f, 1.0f};
        glm::vec4 notWinnable{0.98f, 0.66f, 0.66f, 1.0f};
        glm::vec4 outdated{0.88f, 0.87f, 0.90f, 1.0f};
    };
    // A piece of a panel row: its left edge and width, reference units.
    struct Span {
        float left = 0.0f;
        float width = 0.0f;
    };
    // A panel row: its top below the panel's top and its height, reference units.
    struct Row {
        float top = 0.0f;
        float height = 0.0f;
    };
    struct Panel {
        glm::vec2 referenceSize{1600.0f, 1000.0f};  // landscape, the panel on the right
        float width = 640.0f;
        float maxScreenShare = 0.6f;  // the most of the screen's width the camera leaves it
        float margin = 20.0f;
        float gap = 10.0f;            // between the buttons of a row
        glm::vec2 textInset{12.0f, 4.0f};
        float swatch = 50.0f;
        float swatchGap = 3.0f;
        float markSize = 16.0f;
        float labelWidth = 90.0f;     // the label before a row of swatches
        struct Colors {
            glm::vec4 ink{0.22f, 0.18f, 0.32f, 1.0f};
            glm::vec4 background{0.97f, 0.95f, 0.99f, 0.97f};
            glm::vec4 button{0.45f, 0.38f, 0.78f, 1.0f};
            glm::vec4 status{0.93f, 0.90f, 0.97f, 1.0f};
            glm::vec4 mark{0.15f, 0.12f, 0.2f, 1.0f};
            glm::vec4 field{1.0f};
            float placeholderAlpha = 0.45f;
        } colors;
        struct FontSizes {
            std::int32_t title = 36, text = 28, field = 26, handCount = 26, button = 24, placeholder = 24;
            std::int32_t keys = 17, verdictHeadline = 24, verdictDetails = 18, status = 22, smallest = 12;
        } fontSizes;
        struct Rows {
            Row title{14, 50}, actions{72, 60}, tools{142, 56}, selection{212, 40};
            Row firstColour{258, 52}, secondColour{316, 52}, flags{378, 56}, chest{452, 50};
            Row start{510, 52}, cameras{570, 50}, tutorial{630, 50}, intro{688, 50};
            Row sentence{746, 56}, keys{806, 56}, verdict{866, 84}, status{952, 44};
        } rows;
        struct Chest {
            Span label{0, 330}, minus{340, 60}, plus{410, 60};
        } chest;
        struct Cameras {
            Span label{0, 300}, addFloor{300, 90}, removeFloor{400, 90};
            float floors = 500.0f;  // the floors switch, to the row's end
        } cameras;
        // From the third column of the intro row.
        struct HandCount {
            Span label{0, 110}, minus{110, 40}, plus{156, 40};
        } handCount;
        float verdictSplit = 0.6f;  // the headline above this height of the verdict row, the details below
        glm::vec2 verdictInset{12.0f, 2.0f};
    };

    Camera camera;
    Light light;
    float dragGrid = 0.5f;    // a dragged object snaps to this grid, world units
    float floorStep = 15.0f;  // "+ floor" adds a camera height this far below the last
    Selection selection;
    VerdictColors verdictColors;
    Panel panel;

    // Reads the file; a DataError names the file and the field.
    static DataResult<EditorConfig> Load(const std::filesystem::path& path);
    static DataResult<EditorConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
