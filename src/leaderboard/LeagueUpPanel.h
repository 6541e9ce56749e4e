#pragma once

#include "leaderboard/LeagueData.h"
#include "screens/UIPanel.h"

namespace sk::engine {
class Animator;
class Button;
class Image;
class Text;
}

namespace sk {

// The promotion screen: the old league and the new one, an animation and a continue button
// that appears after a moment of real time.
class LeagueUpPanel : public UIPanel {
public:
    // Seconds of real time before the continue button shows (leaderboard/leagues.json).
    float continueDelay = 0.5f;
    // The animation state played on every promotion.
    static constexpr const char* LeagueUpState = "LeagueUp";

    engine::Image* oldLeagueIcon = nullptr;
    engine::Image* newLeagueIcon = nullptr;
    engine::Text* oldLeagueName = nullptr;
    engine::Text* newLeagueName = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* continueButton = nullptr;
    // Translation of a league's phrase name (the name itself when empty or untranslated).
    PhraseTranslator translate;

    // Shows the promotion from oldLeague to newLeague.
    void UpgradeLeague(const LeagueData& oldLeague, const LeagueData& newLeague);

    // Hides itself and wires the continue button (which hides the panel).
    void Awake() override;
};

} // namespace sk
