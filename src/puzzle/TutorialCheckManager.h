#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sk::engine {
class GameObject;
class Text;
} // namespace sk::engine

namespace sk::platform {
class ILocalization;
class IPreferenceStore;
} // namespace sk::platform

namespace sk {

class GameManager;
struct LevelData;
class RollerManager;
class SpawnLevelController;
class TutorialHand;

// Tutorial guidance: the pointing hand that shows which stand to tap, the sentence box, and
// the one-time introductions of the sewing chest and the rainbow spool, whose stored flags
// keep them from firing twice on this installation.
class TutorialCheckManager : public engine::Component {
public:
    // Stored flags: 0 until the introduction has fired, then 1 for good.
    static constexpr const char* RevealSpawnerKey = "revealSpawner";
    static constexpr const char* RevealRainbowKey = "revealRainbow";

    // Parts and authored places; set by the scene builder.
    TutorialHand* tutorialHand = nullptr;
    engine::Text* _tutorialText = nullptr;
    engine::GameObject* _tutorialBox = nullptr;
    // Added to a stand's x and y to place the hand; its z is the hand's z.
    glm::vec3 _tutorialHandOffset{0.0f};
    glm::vec3 _tutorialHandSpawnerPos{-2.43f, -0.1f, -22.99f};
    glm::vec3 _tutorialHandRainbowPos{-2.43f, -0.1f, -22.99f};
    // The chest's objects, hidden until the chest has been introduced.
    std::vector<engine::GameObject*> spawnerObjects;

    // The stored flags as read before the first frame (0 = not yet shown).
    std::int32_t revealSpawner = 0;
    std::int32_t revealRainbow = 0;

    // Links; set by the scene builder.
    SpawnLevelController* spawnLevelController = nullptr;
    RollerManager* rollerManager = nullptr;
    // Says whether play is on; without it a level's guidance shows as soon as it is built.
    const GameManager* gameManager = nullptr;
    platform::IPreferenceStore* preferences = nullptr;
    // Translates the level's sentence (the sentence itself when null or untranslated).
    const platform::ILocalization* localization = nullptr;

    // Shows or hides every object of spawnerObjects.
    void SpawnerObjectsEnableState(bool state);
    // LevelLoaded: hides everything and shows or hides the chest for this level; the hand and
    // the sentence the level asks for show now if play is on, else when play starts.
    void LoadEvents();
    // GameplayStarted: shows the guidance of a level that was built before play started.
    void ShowGuidanceAtPlayStart();
    // Places the hand over entry `indexToShowRollerHolder` of the record's hand positions.
    void SetHandControllerPosition(int indexToShowRollerHolder);
    // After a pick or a chest release: counts a placement and moves the hand to a stand whose
    // spool continues the chain, or hides it.
    void SetHandToRandomPosition();
    // Nothing free matches the chain in a level that introduces the chest: shows the chest,
    // the hand at it and the sentence, once per installation.
    void RevealSpawner();
    // The chest was tapped in that level.
    void CloseSpawnerTutorial();
    // Nothing free but wild matches in a level that introduces the rainbow spool: the hand
    // at the rainbow spool and the sentence, once per installation.
    void RevealRainbowTutorial();
    // A wild spool was picked in that level.
    void CloseRainbowTutorial();
    // Hides the hand, the sentence and its box (every level end).
    void CloseFingerAndText();

    // What is showing, for the harness and tests.
    bool IsHandShown() const;
    bool IsTextShown() const;
    bool IsBoxShown() const;
    const std::string& ShownText() const;
    std::int32_t ShowHandCount() const { return _showHandCount; }

    // Awake joins the scene's context and connects its events; Start reads the stored flags
    // and shows or hides the chest; OnDestroy leaves the context.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetHandShown(bool shown);
    void SetTextShown(bool shown, const std::string& text = {});
    // Steps 2 and 3 of the level set-up: the hand over the first stand, the sentence.
    void ShowLevelGuidance(const LevelData& level);
    // Whether the level at the current index comes after the level that introduces the chest
    // (or no level introduces it), so its chest is there even if the introduction never fired.
    bool IsPastChestIntroduction() const;

    std::int32_t _showHandCount = 0;
    // The level was built outside play; its guidance waits for GameplayStarted.
    bool _guidanceDue = false;
};

} // namespace sk
