/*
 * Shows and hides the tutorial hand, the sentence and the chest's objects. Each LevelLoaded clears
 * the old guidance, then either shows the new level's at once or marks it due, in which case
 * GameplayStarted shows it. RevealSpawner and RevealRainbowTutorial run outside that path and
 * write their flags to the preferences when they fire. The hand and the sentence are switched
 * through SetHandShown and SetTextShown, which accept missing parts.
 */
#include "puzzle/TutorialCheckManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "levels/LevelData.h"
#include "levels/SpawnLevelController.h"
#include "platform/ILocalization.h"
#include "platform/IPreferenceStore.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/TutorialHand.h"

#include <algorithm>

namespace sk {

namespace {

// ShownText returns a reference, so its empty case needs a string that outlives the call.
const std::string kNoText;

} // namespace

void TutorialCheckManager::Awake() {
    // Paired with Clear in OnDestroy, so the context does not keep a pointer to a destroyed
    // manager.
    sceneContext().Set(this);
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { LoadEvents(); });
    Connect<events::CloseTutorial>([this](const events::CloseTutorial&) { CloseFingerAndText(); });
    Connect<events::GameplayStarted>([this](const events::GameplayStarted&) { ShowGuidanceAtPlayStart(); });
}

void TutorialCheckManager::Start() {
    // Without a preference store both flags start at 0, as if neither introduction had been shown.
    revealSpawner = preferences ? preferences->GetInt(RevealSpawnerKey, 0) : 0;
    revealRainbow = preferences ? preferences->GetInt(RevealRainbowKey, 0) : 0;
    SpawnerObjectsEnableState(revealSpawner != 0);
}

void TutorialCheckManager::OnDestroy() {
    sceneContext().Clear(this);
}

void TutorialCheckManager::SpawnerObjectsEnableState(bool state) {
    for (engine::GameObject* object : spawnerObjects)
        if (object) object->SetActive(state);
    PuzzleDebugLog("spawner enable here ");
}

void TutorialCheckManager::LoadEvents() {
    CloseFingerAndText();
    _guidanceDue = false;
    if (!spawnLevelController) return;
    // A level reached without passing the chest's introduction (a jump) still gets its chest.
    if (revealSpawner == 0) SpawnerObjectsEnableState(IsPastChestIntroduction());
    // Guidance over the menu would cover "Tap to start": it waits until play starts.
    if (gameManager && gameManager->CurrentGameState() != GameState::Gameplay) {
        _guidanceDue = true;
        return;
    }
    ShowLevelGuidance(spawnLevelController->GetLevelSpawnData());
}

void TutorialCheckManager::ShowGuidanceAtPlayStart() {
    if (!_guidanceDue || !spawnLevelController) return;
    // Cleared before showing, so a second GameplayStarted in the same level does not bring the
    // guidance back.
    _guidanceDue = false;
    const LevelData* level = spawnLevelController->GetCurrentLevel();
    ShowLevelGuidance(level ? *level : spawnLevelController->GetLevelSpawnData());
}

void TutorialCheckManager::ShowLevelGuidance(const LevelData& level) {
    if (level.hasFingerTutorial) {
        // Shown before it is placed, because SetHandControllerPosition hides the hand again when
        // the level has no position for it.
        SetHandShown(true);
        SetHandControllerPosition(0);
        _showHandCount = level.fingerShowAmount;
    }
    // Levels that introduce the chest or the rainbow spool hold their sentence back; RevealSpawner
    // and RevealRainbowTutorial show it when their moment comes.
    if (level.hasTextTutorial && !level.revealSpawner && !level.rainbowTutorial)
        SetTextShown(true, level.levelTutorialText);
}

// If the level at index 4 introduces the chest, index 5 is past it but 4 is not, since the
// introduction itself belongs there. A missing level list answers false, which keeps the chest
// hidden, while a list with no introducing level answers true.
bool TutorialCheckManager::IsPastChestIntroduction() const {
    const std::vector<LevelData>* levels = spawnLevelController ? spawnLevelController->levels : nullptr;
    if (!levels) return false;
    const auto introducing =
        std::find_if(levels->begin(), levels->end(), [](const LevelData& level) { return level.revealSpawner; });
    if (introducing == levels->end()) return true;
    return spawnLevelController->LevelIndex() > static_cast<std::int32_t>(introducing - levels->begin());
}

void TutorialCheckManager::SetHandControllerPosition(int indexToShowRollerHolder) {
    if (!tutorialHand || !spawnLevelController) return;
    const std::vector<glm::vec3>& positions = spawnLevelController->GetLevelSpawnData().rollerHoldersToShowPositions;
    // Loading refuses a finger tutorial without hand positions; a record built in code may
    // still lack one, and then there is nowhere to point.
    if (indexToShowRollerHolder < 0 || static_cast<std::size_t>(indexToShowRollerHolder) >= positions.size()) {
        SetHandShown(false);
        return;
    }
    tutorialHand->SetPosition(positions[static_cast<std::size_t>(indexToShowRollerHolder)], _tutorialHandOffset);
}

void TutorialCheckManager::SetHandToRandomPosition() {
    // Counted down before use: with a fingerShowAmount of 3 the first two calls go on to look for
    // a stand and the third hides the hand.
    if (--_showHandCount <= 0) {
        SetHandShown(false);
        return;
    }
    if (!rollerManager || !tutorialHand) return;
    const LevelData* level = spawnLevelController ? spawnLevelController->GetCurrentLevel() : nullptr;
    const bool reversed = level && level->showReversedRollers;

    // Stands whose spools can still be tapped: free and not taken yet.
    std::vector<RollerHolder*> candidates;
    for (RollerHolder* holder : rollerManager->rollerHolderList) {
        const Roller* roller = holder ? holder->GetRoller() : nullptr;
        if (roller && roller->EnableToPick() && !roller->GetHasBeenSelectedState()) candidates.push_back(holder);
    }
    if (reversed) {
        // Highest first; of two at one height the later one in the list.
        std::reverse(candidates.begin(), candidates.end());
        // The reversal above sets the order of ties, so the sort must be stable. Y at height 3, X
        // at 1 and Z at 3 reverse to Z, X, Y and sort to Z, Y, X.
        std::stable_sort(candidates.begin(), candidates.end(), [](const RollerHolder* a, const RollerHolder* b) {
            return a->GetTransform().Position().y > b->GetTransform().Position().y;
        });
    }
    const ColorTypes open = rollerManager->lastColorType;
    for (RollerHolder* holder : candidates) {
        // The spool already on its way is no longer something to tap, even if it still passes the
        // tests above.
        if (holder->GetRoller() == rollerManager->currentMovingRoller) continue;
        // Normally only the second colour has to match; with reversed rollers either may. With A
        // open, a stand with first colour A and second colour B is chosen only in a reversed
        // level.
        if (holder->secondColorType == open || (reversed && holder->firstColorType == open)) {
            tutorialHand->SetPosition(holder->GetTransform().Position(), _tutorialHandOffset);
            return;
        }
    }
    SetHandShown(false);
}

void TutorialCheckManager::RevealSpawner() {
    if (preferences && preferences->GetInt(RevealSpawnerKey, 0) != 0) return;
    const LevelData* level = spawnLevelController ? spawnLevelController->GetCurrentLevel() : nullptr;
    if (level && level->hasTextTutorial) SetTextShown(true, level->levelTutorialText);
    if (preferences) preferences->SetInt(RevealSpawnerKey, 1);
    // Kept in step with the store, so that LoadEvents stops hiding the chest when an earlier level
    // is loaded.
    revealSpawner = 1;
    SpawnerObjectsEnableState(true);
    SetHandShown(true);
    // An absolute place, depth included, so the stand offset is not added.
    if (tutorialHand) tutorialHand->SetPositionForSpawner(_tutorialHandSpawnerPos);
}

void TutorialCheckManager::CloseSpawnerTutorial() { CloseFingerAndText(); }

void TutorialCheckManager::RevealRainbowTutorial() {
    // The store is read again when there is one; otherwise the field itself remembers that the
    // introduction has fired.
    revealRainbow = preferences ? preferences->GetInt(RevealRainbowKey, 0) : revealRainbow;
    if (revealRainbow > 0) return;
    const LevelData* level = spawnLevelController ? spawnLevelController->GetCurrentLevel() : nullptr;
    if (level && level->hasTextTutorial) SetTextShown(true, level->levelTutorialText);
    SetHandShown(true);
    if (tutorialHand) tutorialHand->SetPositionForSpawner(_tutorialHandRainbowPos);
    if (preferences) preferences->SetInt(RevealRainbowKey, 1);
    revealRainbow = 1;
}

void TutorialCheckManager::CloseRainbowTutorial() { CloseFingerAndText(); }

void TutorialCheckManager::CloseFingerAndText() {
    SetHandShown(false);
    SetTextShown(false);
}

bool TutorialCheckManager::IsHandShown() const {
    return tutorialHand && tutorialHand->gameObject().ActiveSelf();
}

bool TutorialCheckManager::IsTextShown() const { return _tutorialText && _tutorialText->gameObject().ActiveSelf(); }

bool TutorialCheckManager::IsBoxShown() const { return _tutorialBox && _tutorialBox->ActiveSelf(); }

const std::string& TutorialCheckManager::ShownText() const {
    return IsTextShown() ? _tutorialText->GetText() : kNoText;
}

void TutorialCheckManager::SetHandShown(bool shown) {
    if (tutorialHand) tutorialHand->gameObject().SetActive(shown);
}

void TutorialCheckManager::SetTextShown(bool shown, const std::string& text) {
    if (_tutorialBox) _tutorialBox->SetActive(shown);
    if (!_tutorialText) return;
    // The sentence is both the lookup key and the fallback, so an untranslated one shows as
    // written. Hiding leaves the old text in place, which is why ShownText checks IsTextShown
    // first.
    if (shown) _tutorialText->SetText(localization ? localization->GetText(text, text) : text);
    _tutorialText->gameObject().SetActive(shown);
}

} // namespace sk
