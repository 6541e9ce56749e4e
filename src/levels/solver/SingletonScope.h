#pragma once

namespace sk {

class AudioController;
class CameraMover;
class ColorSetterManager;
class CurrencyManager;
class CylinderBetweenPoints;
class GameManager;
class HapticManager;
class InputHandler;
class KnitPlacementManager;
class LevelEndStateController;
class LevelWallHolder;
class RollerManager;
class SaveManager;
class TutorialCheckManager;

// Gives a headless game a clean set of the game's Instance singletons and puts back the
// ones that were set before once it has gone, so a game built inside another program's
// scene (the editor's wall holder, say) leaves that scene's singletons as they were.
class SingletonScope {
public:
    // Saves every singleton and clears it.
    SingletonScope();
    // Restores the saved singletons; the game's scene must have been cleared before.
    ~SingletonScope();
    SingletonScope(const SingletonScope&) = delete;
    SingletonScope& operator=(const SingletonScope&) = delete;

private:
    AudioController* _audioController;
    CameraMover* _cameraMover;
    ColorSetterManager* _colorSetterManager;
    CurrencyManager* _currencyManager;
    CylinderBetweenPoints* _cylinderBetweenPoints;
    GameManager* _gameManager;
    HapticManager* _hapticManager;
    InputHandler* _inputHandler;
    KnitPlacementManager* _knitPlacementManager;
    LevelEndStateController* _levelEndStateController;
    LevelWallHolder* _levelWallHolder;
    RollerManager* _rollerManager;
    SaveManager* _saveManager;
    TutorialCheckManager* _tutorialCheckManager;
};

} // namespace sk
