#pragma once

#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// Authored look and places of the tutorial guidance (data/config/tutorial.json).
struct TutorialConfig {
    // The pointing hand in the scene.
    struct Hand {
        std::string openSprite = "tutorial/hand_open";
        std::string pressSprite = "tutorial/hand_press";
        float spriteChangeInterval = 0.45f;     // seconds between open and pressing
        glm::vec2 size{1.6f};                   // world units
        glm::vec2 pivot{0.42f, 0.97f};          // the fingertip, 0..1 from the bottom-left
        glm::vec3 offset{0.0f, -0.2f, -2.0f};   // added to a stand's x and y; z is absolute
        glm::vec3 spawnerPosition{-2.43f, -0.1f, -22.99f};  // chest introduction
        glm::vec3 rainbowPosition{-2.43f, -0.1f, -22.99f};  // rainbow introduction
    };
    // The sentence box on the screen, in reference units (1080 x 1920, origin top-left).
    struct TextBox {
        glm::vec2 center{540.0f, 430.0f};
        glm::vec2 size{940.0f, 220.0f};
        int fontSize = 52;
        glm::vec4 boxColor{1.0f, 1.0f, 1.0f, 0.94f};
        glm::vec4 textColor{0.29f, 0.23f, 0.42f, 1.0f};
        std::string boxSprite = "ui/panel";
    };
    // The on-screen cursor of the handActive switch.
    struct Cursor {
        std::string upSprite = "tutorial/hand_open";
        std::string downSprite = "tutorial/hand_press";
        glm::vec2 size{150.0f};                 // reference units
        glm::vec2 pivot{0.42f, 0.97f};          // the fingertip, 0..1 from the bottom-left
    };

    Hand hand;
    TextBox textBox;
    Cursor cursor;

    // Reads and validates a tutorial file (every value present, sizes and the interval > 0).
    static DataResult<TutorialConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<TutorialConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
