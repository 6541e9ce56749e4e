/*
 * Gives a debug harness a JSON view of the running game and a few actions to drive it. DumpSpine
 * reads the scene, the stage objects and the preference store, and changes none of them. The
 * actions forward to the game manager, the gameplay controller or the preferences. Those that need
 * a stage object do nothing when its pointer is null and return no sign of it, so a caller has to
 * compare dumps to see an effect.
 */
#include "scene/SpineDebug.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "input_camera/VirtualCamera.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/SpawnLevelController.h"
#include "platform/IAnalytics.h"
#include "platform/IPreferenceStore.h"
#include "puzzle/GameplayController.h"
#include "scene/GameScene.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// The keys are grouped by the type they are read with: integers, one float, then strings. A new
// key belongs in the group that matches how the game stores it. Keys that were never stored are
// left out, so a missing entry can be told from a stored 0 or empty string.
nlohmann::json Prefs(const platform::IPreferenceStore& store) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const char* key : {PlayerPrefKeys::Level, PlayerPrefKeys::IsAudioEnabled, PlayerPrefKeys::IsVibrationEnabled,
                            PlayerPrefKeys::Coin, PlayerPrefKeys::DidClaimRewardMultiplier, PlayerPrefKeys::BGMClipIndex,
                            PlayerPrefKeys::MainMissionRewardClaimed, PlayerPrefKeys::LoginRewardsDay,
                            PlayerPrefKeys::SelectedCountryIndex, PlayerPrefKeys::SelectedIconIndex})
        if (store.HasKey(key)) prefs[key] = store.GetInt(key);
    if (store.HasKey(GameplayController::TotalTimeKey))
        prefs[GameplayController::TotalTimeKey] = store.GetFloat(GameplayController::TotalTimeKey);
    for (const char* key : {PlayerPrefKeys::LastWheelRewardDate, PlayerPrefKeys::LastLoginRewardClaimDate,
                            PlayerPrefKeys::LastDailyMissionsResetDate, PlayerPrefKeys::PlayerName})
        if (store.HasKey(key)) prefs[key] = store.GetString(key);
    return prefs;
}

} // namespace

void DumpSpine(nlohmann::json& out, engine::Scene& scene, const GameSceneObjects& objects, GameContext& context,
               const std::vector<platform::AnalyticsEvent>* analytics) {
    out["gameState"] = objects.gameManager ? std::string(ToString(objects.gameManager->CurrentGameState())) : "None";
    // Reads as 1 when no level has been stored yet.
    out["level"] = context.services.preferences->GetInt(LevelSaveData::Level, 1);
    if (objects.spawnLevelController) {
        out["levelIndex"] = objects.spawnLevelController->LevelIndex();
        out["levelFile"] = objects.spawnLevelController->LevelFile();
    }

    std::vector<LevelStand*> stands;
    scene.FindObjectsOfType(stands, true);
    nlohmann::json standList = nlohmann::json::array();
    for (const LevelStand* stand : stands) {
        // Objects already queued for destruction can still be found in the scene. Skipping them
        // keeps the stands of a level being torn down from being listed beside those of its
        // successor.
        if (stand->gameObject().IsDestroyQueued()) continue;
        standList.push_back({{"position", Vec(stand->transform().Position())},
                             {"first", std::string(ToString(stand->firstColorType))},
                             {"second", std::string(ToString(stand->secondColorType))},
                             {"enableToPick", stand->EnableToPick()},
                             {"isWild", stand->isWild},
                             {"sleeve", stand->HasSleeve()}});
    }
    // Written even when no stand was found, so readers get an empty array and not a missing key.
    out["stands"] = std::move(standList);

    std::vector<LevelWall*> walls;
    scene.FindObjectsOfType(walls, true);
    nlohmann::json wallList = nlohmann::json::array();
    for (const LevelWall* wall : walls) {
        if (wall->gameObject().IsDestroyQueued()) continue;
        wallList.push_back({{"position", Vec(wall->transform().Position())},
                            {"scale", Vec(wall->transform().LocalScale())}});
    }
    out["walls"] = std::move(wallList);

    if (const CameraController* cameras = objects.cameraController) {
        // The height is taken from the camera's parent, since that is the rig; a camera without a
        // parent leaves the key out.
        if (cameras->gameCamera && cameras->gameCamera->transform().Parent())
            out["cameraHeight"] = cameras->gameCamera->transform().Parent()->Position().y;
        const VirtualCamera* live = cameras->brain ? cameras->brain->LiveCamera() : nullptr;
        // Whatever is live and is not the game camera is reported as the start camera. With a game
        // camera but no brain, live is null and the result is therefore "StartCamera".
        out["liveCamera"] = live == cameras->gameCamera ? ToString(CameraType::GameCamera)
                                                        : ToString(CameraType::StartCamera);
    }

    out["prefs"] = Prefs(*context.services.preferences);
    // A null list leaves the key out, while an empty one gives an empty array: "not recorded" and
    // "nothing sent yet" stay distinct.
    if (analytics) {
        nlohmann::json lines = nlohmann::json::array();
        for (const platform::AnalyticsEvent& event : *analytics) lines.push_back(event.ToString());
        out["analytics"] = std::move(lines);
    }
}

void DebugStart(const GameSceneObjects& objects) {
    if (objects.gameManager) objects.gameManager->CheckConnectionAndStartGameplay();
}

void DebugNextLevel(const GameSceneObjects& objects) {
    if (!objects.gameplayController) return;
    // The skip comes first because it concerns the level still being played; NextLevel then moves
    // on from it.
    objects.gameplayController->SkipLevel();
    objects.gameplayController->NextLevel();
}

void DebugPrevLevel(const GameSceneObjects& objects) {
    if (objects.gameplayController) objects.gameplayController->PrevLevel();
}

void DebugGotoLevel(const GameSceneObjects& objects, int level) {
    if (objects.gameplayController) objects.gameplayController->GotoLevel(level);
}

void DebugRestartLevel(const GameSceneObjects& objects) {
    if (objects.gameplayController) objects.gameplayController->RestartLevel();
}

// Goes through the context's prefs object, whereas the dump reads the preference service directly.
void DebugClearPrefs(GameContext& context) { context.prefs.ResetGameData(); }

} // namespace sk
