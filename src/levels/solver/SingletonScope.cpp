/*
 * Sets the game's global instance pointers aside for the life of one object. The constructor moves
 * each pointer into a field and leaves null behind; the destructor writes the fields back. Nothing
 * is created or deleted here, so the saved objects must outlive the scope, and nested scopes must
 * end in reverse order.
 */
#include "levels/solver/SingletonScope.h"

#include "audio/AudioController.h"
#include "audio/HapticManager.h"
#include "economy/CurrencyManager.h"
#include "game_flow/GameManager.h"
#include "game_flow/SaveManager.h"
#include "input_camera/InputHandler.h"
#include "levels/LevelWallHolder.h"
#include "puzzle/CameraMover.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/RollerManager.h"
#include "puzzle/TutorialCheckManager.h"

#include <utility>

namespace sk {

namespace {

// Takes the pointer by reference so that the global itself is cleared, not a copy of it.
template <class T>
T* Take(T*& slot) {
    return std::exchange(slot, nullptr);
}

} // namespace

// A further singleton needs a field, a line here and a line in the destructor; without the last,
// its global would not get its old value back.
SingletonScope::SingletonScope()
    : _audioController(Take(AudioController::Instance)),
      _cameraMover(Take(CameraMover::Instance)),
      _colorSetterManager(Take(ColorSetterManager::Instance)),
      _currencyManager(Take(CurrencyManager::instance)),
      _cylinderBetweenPoints(Take(CylinderBetweenPoints::Instance)),
      _gameManager(Take(GameManager::Instance)),
      _hapticManager(Take(HapticManager::Instance)),
      _inputHandler(Take(InputHandler::Instance)),
      _knitPlacementManager(Take(KnitPlacementManager::Instance)),
      _levelEndStateController(Take(LevelEndStateController::Instance)),
      _levelWallHolder(Take(LevelWallHolder::Instance)),
      _rollerManager(Take(RollerManager::Instance)),
      _saveManager(Take(SaveManager::Instance)),
      _tutorialCheckManager(Take(TutorialCheckManager::Instance)) {}

// Overwrites whatever the globals hold by now without deleting it.
SingletonScope::~SingletonScope() {
    AudioController::Instance = _audioController;
    CameraMover::Instance = _cameraMover;
    ColorSetterManager::Instance = _colorSetterManager;
    CurrencyManager::instance = _currencyManager;
    CylinderBetweenPoints::Instance = _cylinderBetweenPoints;
    GameManager::Instance = _gameManager;
    HapticManager::Instance = _hapticManager;
    InputHandler::Instance = _inputHandler;
    KnitPlacementManager::Instance = _knitPlacementManager;
    LevelEndStateController::Instance = _levelEndStateController;
    LevelWallHolder::Instance = _levelWallHolder;
    RollerManager::Instance = _rollerManager;
    SaveManager::Instance = _saveManager;
    TutorialCheckManager::Instance = _tutorialCheckManager;
}

} // namespace sk
