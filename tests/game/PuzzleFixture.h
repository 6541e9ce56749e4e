#pragma once

// Header-only helpers of the puzzle's scenario tests: the headless game scene (knit grid,
// pool and thread included) and taps at the screen points of stands (level records come
// from LevelRecords.h).

#include "../support/GameFixture.h"
#include "LevelRecords.h"

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"

#include <vector>

namespace sk::testing {

class PuzzleFixture {
public:
    PuzzleFixture() = default;
    ~PuzzleFixture() { game.scene->Clear(); }

    // Builds the game with `level` as level 1, starts play and waits for the game camera.
    // Unless told otherwise the sewing chest has been introduced, so it is in the scene.
    void Play(const LevelData& level, bool chestIntroduced = true) {
        game.data.levels.Levels()[0] = level;
        if (chestIntroduced) game.services->preferences.SetInt("revealSpawner", 1);
        game.BuildToMenu();
        game.objects.gameManager->CheckConnectionAndStartGameplay();
        game.RunFor(1.5);
    }

    // The stand list in record order (stands add themselves in creation order).
    std::vector<RollerHolder*>& Stands() { return Manager().rollerHolderList; }
    RollerHolder& StandAt(std::size_t index) { return *Stands().at(index); }

    RollerManager& Manager() { return *game.objects.rollerManager; }
    RollerSpawner& Chest() { return *game.objects.rollerSpawner; }
    LevelEndStateController& LevelEnd() { return *game.objects.levelEndStateController; }
    GameplayController& Gameplay() { return *game.objects.gameplayController; }

    // The screen point of a world position through the main camera.
    glm::vec2 ScreenPoint(const glm::vec3& world) const {
        const engine::Camera* camera = engine::Camera::Main(*game.scene);
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A one-frame tap at a screen point: down in one frame, up in the next.
    void TapAt(glm::vec2 point) {
        game.scene->input().BeginTouch(0, point);
        game.StepFrames(1);
        game.scene->input().EndTouch(0, point);
        game.StepFrames(1);
    }
    void Tap(RollerHolder& stand) { TapAt(ScreenPoint(stand.GetRoller()->transform().Position())); }
    void TapChest() { TapAt(ScreenPoint(Chest().transform().Position())); }
    void Run(double seconds) { game.RunFor(seconds); }
    void StepFrames(int frames) { game.StepFrames(frames); }

    // Stitches on the panel after the start stitches, in the order laid.
    std::vector<Knit*> KnittedStitches() const {
        std::vector<Knit*> out;
        engine::Transform& parent = game.scene->context().Get<KnitPlacementManager>()->knitPlacementParent->GetTransform();
        for (int i = 0; i < parent.childCount(); ++i)
            if (Knit* knit = parent.GetChild(i)->gameObject().GetComponent<Knit>()) out.push_back(knit);
        if (!_panelDropped) out.erase(out.begin(), out.begin() + std::min<std::size_t>(out.size(), 85));
        return out;
    }
    // The main colour on a stitch's own material.
    static glm::vec4 ColorOf(const Knit& knit) { return knit.OwnMaterial().GetColor(engine::PropertyId("_ColorA")); }
    glm::vec4 Main(ColorTypes color) const { return game.data.palette.GetColorByColorType(color); }
    // After a chest release the start stitches are gone with the dropped panel.
    void PanelDropped() { _panelDropped = true; }

    GameFixture game;

private:
    bool _panelDropped = false;
};

} // namespace sk::testing
