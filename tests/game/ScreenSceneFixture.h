#pragma once

// The game scene with its screens, for the screens' tests (header-only).

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiQuery.h"
#include "screens/ScreenRoot.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace sk::testing {

// GameFixture at a 1080 x 1920 screen, with the screens' root and real pointer taps.
class ScreenSceneFixture {
public:
    ScreenSceneFixture() { game.scene->input().SetScreen(1080, 1920, 160.0f); }

    ScreenRoot& Build() {
        game.Build();
        root = game.scene->FindObjectOfType<ScreenRoot>(true);
        EXPECT_NE(root, nullptr);
        return *root;
    }
    ScreenRoot& BuildToMenu() {
        Build();
        game.BuildToMenu();
        return *root;
    }

    // Presses and releases at the centre of the named element; the frame after reads it.
    void Tap(const std::string& name) {
        engine::GameObject* object = root->FindElement(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name << " is not shown";
        engine::UiFrame::UpdateLayouts(*game.scene);
        const glm::vec2 p = engine::UiQuery::ScreenCenterOf(*object->GetComponent<engine::RectTransform>());
        game.scene->input().BeginTouch(0, p);
        game.scene->input().EndTouch(0, p);
        game.StepFrames(1);
    }
    GameState State() const { return game.State(); }

    GameFixture game;
    ScreenRoot* root = nullptr;
};

} // namespace sk::testing
