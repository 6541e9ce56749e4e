#pragma once

#include "screens/UIPanel.h"

#include <functional>

namespace sk::engine {
class Button;
class GameObject;
class UiLayoutTree;
}

namespace sk {

class IRewardMultiplier;
class PanelAnimator;
class UiConfetti;

// The won-level screen: confetti, a staggered pop-in, then either the reward multiplier or
// a plain continue button; every way out returns to the menu, which builds the next level.
class FinishSuccessPanel : public UIPanel {
public:
    // true: the multiplier shows and the continue button hides; false: the other way round.
    bool rewardPanelActive = false;
    UiConfetti* confettiLeft = nullptr;
    UiConfetti* confettiRight = nullptr;
    engine::Button* passButton = nullptr;
    // The multiplier (set once the economy provides it) and its object in the layout.
    IRewardMultiplier* rewardMultiplier = nullptr;
    engine::GameObject* rewardMultiplierObject = nullptr;
    PanelAnimator* panelAnimator = nullptr;
    engine::Button* continueButton = nullptr;
    // When set, leaving runs it first; it calls `next` to go on to the menu.
    std::function<void(std::function<void()> next)> returnDetour;

    // Takes the buttons, confetti emitters and the multiplier's place from the layout.
    void Resolve(const engine::UiLayoutTree& layout);

    // Wires both buttons to ReturnMenu with the click sound; without rewards the continue
    // button takes the animator's last place, so it pops in last.
    void Awake() override;

    // Every way out of the screen (its buttons, the multiplier's claim and skip): the detour
    // once per opening, then the menu.
    void LeaveToMenu();

protected:
    // Base show, confetti, the continue button or the multiplier, the pop-in, the sound.
    void OnShowPanel() override;

private:
    void ReturnMenu();

    bool _leaving = false;
};

} // namespace sk
