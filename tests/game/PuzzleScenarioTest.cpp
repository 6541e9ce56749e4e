/*
 * Plays small levels in the headless scene and checks the puzzle's rules through taps, elapsed
 * time and the resulting state. A typical scenario builds a level, starts it through
 * PuzzleFixture, taps stands or the chest, and runs the game until the spools have knitted.
 * Picking changes the open colour and the queue at once, while stitches, the removal of the stand
 * and the level-end decision follow later, so the order of checks and waits matters. Stands leave
 * the list when they are removed, so the same index can mean another stand later in a scenario.
 */
#include "PuzzleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "audio/HapticManager.h"
#include "puzzle/BelowHint.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/RollerColor.h"
#include "screens/BottomMenuButton.h"
#include "screens/BottomMenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace sk::testing {
namespace {

using C = ColorTypes;

// Long enough for any single spool of these levels to fly and knit (26 stitches at 0.1 s).
constexpr double KnitTime = 4.0;

// Main colours of the stitches, in the order laid.
std::vector<glm::vec4> StitchColors(const PuzzleFixture& f) {
    // The fixture leaves out the first 85 stitches, which belong to the panel's start, unless
    // PanelDropped() was called. Index 0 is therefore the first stitch knitted by a spool.
    std::vector<glm::vec4> out;
    for (const Knit* knit : f.KnittedStitches()) out.push_back(PuzzleFixture::ColorOf(*knit));
    return out;
}

// ---- chain rule ---------------------------------------------------------------------------

struct ChainCase {
    // Describes one pick on a level with a single stand: the open colour before it, the stand's
    // two colours, and what must follow. For a refused pick knittedFirst is not looked at, because
    // the test returns before checking stitches.
    const char* name;
    C open;
    C first, second;
    bool accepted;
    C openAfter;
    C knittedFirst;  // colour of the first 13 stitches
};

class ChainRule : public ::testing::TestWithParam<ChainCase> {};

// With Red open, a (Red, Blue) spool and a (Blue, Red) spool give the same result: 13 red
// stitches, 13 blue ones, and Blue left open. The half that matches is knitted first and the other
// half becomes the open colour; the first of the two spools has to be turned for that.
TEST_P(ChainRule, AcceptsTurnsAndMovesTheOpenColour) {
    const ChainCase& c = GetParam();
    PuzzleFixture f;
    f.Play(Level({Stand(c.first, c.second, {0, 0, 0})}, c.open));
    RollerHolder& stand = f.StandAt(0);
    // Taken before the tap, as the height to which a refused spool must return.
    const float restY = stand.GetRoller()->transform().Position().y;
    f.Tap(stand);
    // These checks run right after the tap, before the spool has had time to knit: an accepted
    // pick updates the chain and switches active play off at once.
    EXPECT_EQ(f.Manager().lastColorType, c.openAfter);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), c.accepted ? 1 : 0);
    EXPECT_EQ(f.Gameplay().IsActive(), !c.accepted);
    EXPECT_FALSE(f.Manager().isEmpty);
    f.Run(KnitTime);
    if (!c.accepted) {
        EXPECT_TRUE(f.KnittedStitches().empty());
        EXPECT_NEAR(stand.GetRoller()->transform().Position().y, restY, 1e-4f) << "the shake settles at rest";
        return;
    }
    const std::vector<glm::vec4> colors = StitchColors(f);
    ASSERT_EQ(colors.size(), 26u);
    // The other half of the spool. For (Blue, Red) knitting Red first this gives Blue; when both
    // halves are Red it gives Red again.
    const C knittedLast = c.knittedFirst == c.first ? c.second : c.first;
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i], f.Main(i < 13 ? c.knittedFirst : knittedLast)) << "stitch " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainRule,
    ::testing::Values(ChainCase{"FirstMatchesTurned", C::Red, C::Red, C::Blue, true, C::Blue, C::Red},
                      ChainCase{"SecondMatchesUnturned", C::Red, C::Blue, C::Red, true, C::Blue, C::Red},
                      ChainCase{"BothMatchKeepsColour", C::Red, C::Red, C::Red, true, C::Red, C::Red},
                      ChainCase{"NoMatchRefused", C::Red, C::Blue, C::Green, false, C::Red, C::Red}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainRuleEmpty, AnEmptyChainTakesAnySpoolUnturned) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Blue, C::Green, {0, 0, 0})}, C::Red));
    // Set by hand after the level has started. With the chain still open on Red, the (Blue, Green)
    // spool would be refused.
    f.Manager().isEmpty = true;
    f.Tap(f.StandAt(0));
    EXPECT_EQ(f.Manager().lastColorType, C::Blue);
    EXPECT_FALSE(f.Manager().isEmpty);
    f.Run(KnitTime);
    const std::vector<glm::vec4> colors = StitchColors(f);
    ASSERT_EQ(colors.size(), 26u);
    // An unturned spool knits its second colour first and ends on its first, which is why Blue is
    // the open colour.
    EXPECT_EQ(colors.front(), f.Main(C::Green));
    EXPECT_EQ(colors.back(), f.Main(C::Blue));
}

TEST(ChainRuleRainbow, ARainbowSpoolPassesAndOpensTheNextPick) {
    PuzzleFixture f;
    // Neither stand has the open Red. The first gets through because it is a rainbow spool, the
    // second because the rainbow came just before it.
    f.Play(Level({Stand(C::Yellow, C::Pink, {-3, 0, 0}, true, true), Stand(C::Blue, C::Green, {3, 0, 0})}, C::Red));
    f.Tap(f.StandAt(0));
    EXPECT_EQ(f.Manager().lastColorType, C::Red) << "a rainbow spool leaves the open colour";
    EXPECT_TRUE(f.Manager().isWildColor) << "it began knitting at once";
    f.Tap(f.StandAt(1));
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 2);
    EXPECT_EQ(f.Manager().lastColorType, C::Blue) << "accepted unturned after the rainbow";
    f.Run(2 * KnitTime);
    const std::vector<Knit*> stitches = f.KnittedStitches();
    // Two spools of 26 stitches each. Indices 0 to 25 belong to the rainbow spool, and index 26 is
    // the first stitch of the spool after it.
    ASSERT_EQ(stitches.size(), 52u);
    const engine::Material* rainbow = f.Manager().RainbowStitchMaterial().get();
    // Drawn with the rainbow yarn shader, not an unknown one (which would draw black).
    EXPECT_EQ(rainbow->ShaderName(), "Rainbow");
    EXPECT_NE(engine::ShaderLibrary().Find(rainbow->Shader()), nullptr);
    // The stitches are compared by material address: they share the manager's one rainbow material
    // and have no copies of it.
    for (std::size_t i = 0; i < 26; ++i) EXPECT_EQ(stitches[i]->Renderer()->SharedMaterial(), rainbow);
    EXPECT_EQ(PuzzleFixture::ColorOf(*stitches[26]), f.Main(C::Green));
}

// ---- knitting queue -----------------------------------------------------------------------

TEST(KnittingQueue, OneSpoolKnitsAtATimeAndALongQueueKnitsFaster) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Red, C::Red, {-3, 0, 0}), Stand(C::Red, C::Red, {0, 0, 0}), Stand(C::Red, C::Red, {3, 0, 0})},
                 C::Red));
    // The spools are collected before the first tap, so positions 0 to 2 keep meaning the order of
    // picking.
    std::vector<Roller*> rollers;
    for (RollerHolder* stand : f.Stands()) rollers.push_back(stand->GetRoller());
    for (Roller* roller : rollers) f.Tap(*roller->GetRollerHolder());
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 3);
    const float normal = f.game.scene->context().Get<KnitPlacementManager>()->GetWaitIntervalAtEachSpawn();
    const float upgraded = f.game.scene->context().Get<KnitPlacementManager>()->GetUpgradedWaitIntervalAtEachSpawn();
    // If the two intervals were equal, the checks below could not tell a normal spool from a
    // sped-up one.
    ASSERT_NE(normal, upgraded);
    EXPECT_EQ(rollers[0]->WaitIntervalAtEachSpawn(), normal);
    EXPECT_EQ(rollers[1]->WaitIntervalAtEachSpawn(), normal);
    // The third spool in the queue gets the faster interval; the two picked before it keep the
    // normal one.
    EXPECT_EQ(rollers[2]->WaitIntervalAtEachSpawn(), upgraded);
    int maxKnittingAtOnce = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        f.game.StepFrames(1);
        // Leaves as soon as the last stand has gone; otherwise the loop stops at 600 frames and
        // the empty-list check after it fails.
        if (f.Stands().empty()) break;
        int knitting = 0;
        for (RollerHolder* stand : f.Stands()) {
            const int placed = stand->GetRoller()->KnitsPlaced();
            // A spool counts as knitting from its first stitch until just before its 26th, so one
            // that has finished but is still on its stand is not counted.
            if (placed > 0 && placed < 26) ++knitting;
        }
        maxKnittingAtOnce = std::max(maxKnittingAtOnce, knitting);
    }
    // The maximum must be exactly 1: a 2 would mean overlapping spools, and a 0 that no knitting
    // was observed at all.
    EXPECT_EQ(maxKnittingAtOnce, 1);
    EXPECT_EQ(f.KnittedStitches().size(), 78u);
    EXPECT_TRUE(f.Stands().empty());
}

// ---- level end ----------------------------------------------------------------------------

TEST(LevelEnd, TheLastStandWinsAfterTheFinishDelay) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Red, C::Blue, {-3, 0, 0}), Stand(C::Blue, C::Green, {3, 0, 0})}, C::Red));
    int finished = 0;
    // A failure subtracts 100, so it cannot hide behind a success: one of each gives -99, not the
    // expected 1.
    f.game.Listen<events::GameplayFinished>(
        [&](const events::GameplayFinished& e) { finished += e.isSuccessful ? 1 : -100; });
    f.Tap(f.StandAt(0));
    f.Run(KnitTime);
    EXPECT_EQ(f.LevelEnd().remainingRollerHolderCount, 1);
    EXPECT_FALSE(f.LevelEnd().levelHasEnded);
    // The first stand has been removed by now, so index 0 is the (Blue, Green) stand, and Blue is
    // open.
    f.Tap(f.StandAt(0));
    // The count falls at the pick, while the stand is still in the list. The end of the level
    // waits until the stand has gone.
    EXPECT_EQ(f.LevelEnd().remainingRollerHolderCount, 0);
    f.game.driver->RunUntil([&] { return f.Stands().empty(); }, 600);
    EXPECT_TRUE(f.LevelEnd().levelHasEnded);
    // The two waits bracket the finish delay: no event after 0.9 seconds, exactly one after 1.1.
    f.Run(0.9);
    EXPECT_EQ(finished, 0);
    f.Run(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(f.game.State(), GameState::FinishSuccess);
}

TEST(LevelEnd, TwoQuickPicksRunOneCheckAfterTheSecond) {
    // After the first spool only Green would be open and nothing matches it: a check then
    // would lose the level.
    PuzzleFixture f;
    // The two picks lead from Red over Blue to Green, and the Yellow stand left over matches
    // nothing, so the check after the second spool must lose.
    LevelData level = Level({Stand(C::Red, C::Blue, {-3, 0, 0}), Stand(C::Blue, C::Green, {3, 0, 0}),
                             Stand(C::Yellow, C::Yellow, {0, 0, 0})},
                            C::Red);
    f.Play(level);
    // Kept as a pointer, so the second tap goes to this stand whatever happens to the list in
    // between.
    RollerHolder* second = &f.StandAt(1);
    f.Tap(f.StandAt(0));
    f.Tap(*second);
    ASSERT_EQ(f.Manager().GetPickedRollerHolderListCount(), 2);
    // Three stands become two when the first spool is done. The second is still queued, so no
    // verdict may fall yet; the two extra frames give a wrong early check time to show.
    f.game.driver->RunUntil([&] { return f.Stands().size() == 2; }, 600);
    f.StepFrames(2);
    EXPECT_FALSE(f.LevelEnd().levelHasEnded);
    f.game.driver->RunUntil([&] { return f.Stands().size() == 1; }, 600);
    EXPECT_TRUE(f.LevelEnd().levelHasEnded);
    f.Run(1.6);
    EXPECT_EQ(f.game.State(), GameState::FinishFail);
}

// ---- fail rule ----------------------------------------------------------------------------

struct FailCase {
    const char* name;
    std::vector<RollerHolderData> others;  // besides the (Red, Blue) stand picked first
    std::vector<LevelWallData> walls;      // besides the base shelf
    int charges;
    bool lost;
};

class FailRule : public ::testing::TestWithParam<FailCase> {};

// The picked (Red, Blue) spool leaves Blue open, and the case decides what else is there to
// continue with. The wait covers the knitting and then the delay before the level's state changes.
TEST_P(FailRule, DecidesAfterThePickedSpoolIsKnitted) {
    const FailCase& c = GetParam();
    std::vector<RollerHolderData> stands{Stand(C::Red, C::Blue, {-3, 0, 0})};
    stands.insert(stands.end(), c.others.begin(), c.others.end());
    LevelData level = Level(stands, C::Red, c.charges);
    // Walls are appended, because the base shelf in the list has to stay.
    level.levelWallDataList.insert(level.levelWallDataList.end(), c.walls.begin(), c.walls.end());
    PuzzleFixture f;
    f.Play(level);
    f.Tap(f.StandAt(0));
    f.Run(KnitTime + 1.6);
    EXPECT_EQ(f.LevelEnd().levelHasEnded, c.lost);
    EXPECT_EQ(f.game.State(), c.lost ? GameState::FinishFail : GameState::Gameplay);
}

// A wall in front of the right column hides its spools from the camera.
const LevelWallData FrontWall{{3.0f, 0.0f, -2.5f}, {2.6f, 2.6f, 0.3f}};

// With Blue open, (Green, Pink) loses and (Green, Blue) goes on. The same match loses when a wall
// hides it or when it is still in its sleeve under another stand. A chest charge keeps the level
// alive without any match. A free rainbow spool does so even behind the wall, so visibility is not
// asked of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailRule,
    ::testing::Values(
        FailCase{"NothingMatchesLost", {Stand(C::Green, C::Pink, {3, 0, 0})}, {}, 0, true},
        FailCase{"AFreeMatchGoesOn", {Stand(C::Green, C::Blue, {3, 0, 0})}, {}, 0, false},
        FailCase{"AChestChargeGoesOn", {Stand(C::Green, C::Pink, {3, 0, 0})}, {}, 1, false},
        FailCase{"AMatchBehindAWallIsLost", {Stand(C::Green, C::Blue, {3, 0, 0})}, {FrontWall}, 0, true},
        FailCase{"AMatchInItsSleeveIsLost",
                 {Stand(C::Green, C::Blue, {3, 0, 0}, false), Stand(C::Yellow, C::Pink, {3, 3, 0})},
                 {},
                 0,
                 true},
        FailCase{"AFreeRainbowBehindAWallGoesOn",
                 {Stand(C::Green, C::Pink, {3, 0, 0}, true, true)},
                 {FrontWall},
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailRule, ASpoolUncoveredByThePickedStandKeepsTheLevelGoing) {
    // The only match for the colour the top stand leaves open lies under it, chest empty.
    PuzzleFixture f;
    // Red is picked from the top stand and leaves Blue open, which matches just the sleeved stand
    // below.
    f.Play(Level({Stand(C::Red, C::Blue, {0, 3, 0}), Stand(C::Blue, C::Green, {0, 0, 0}, false)}, C::Red));
    RollerHolder& top = f.StandAt(0);
    RollerHolder& below = f.StandAt(1);
    ASSERT_FALSE(below.EnableToPick());
    f.Tap(top);
    f.game.driver->RunUntil([&] { return f.Stands().size() == 1; }, 600);
    f.Run(1.6);
    // The verdict must take the newly uncovered spool into account: judged while it still counted
    // as covered, the level would have been lost.
    EXPECT_FALSE(f.LevelEnd().levelHasEnded);
    EXPECT_EQ(f.game.State(), GameState::Gameplay);
    EXPECT_TRUE(below.EnableToPick()) << "freed once the stand above has gone";
    // Exactly one trigger, so the unwrap clip is not started again on later frames.
    EXPECT_EQ(below.GetComponent<engine::Animator>()->TriggerCount("unwrap"), 1);
    f.Tap(below);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 1);
    f.Run(KnitTime + 1.1);
    EXPECT_EQ(f.game.State(), GameState::FinishSuccess);
}

// ---- cover test and visibility -------------------------------------------------------------

TEST(CoverTest, RemovingTheStandAboveFreesTheSpoolThenItsMaterial) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Red, C::Blue, {0, 3, 0}), Stand(C::Blue, C::Green, {0, 0, 0}, false),
                  Stand(C::Pink, C::Pink, {3, 3, 0}, false, false, true), Stand(C::Yellow, C::Yellow, {3, 6, 0})},
                 C::Red));
    // Four stands in two columns: index 1 lies sleeved under index 0, and index 2 lies under index
    // 3 but starts without a sleeve.
    RollerHolder& below = f.StandAt(1);
    Roller& spool = *below.GetRoller();
    EXPECT_TRUE(spool.SleeveShown());
    EXPECT_FALSE(spool.HasEnableMaterial());

    // Without a sleeve from the start, yet still covered: free look, no taps.
    Roller& sleeveless = *f.StandAt(2).GetRoller();
    EXPECT_FALSE(sleeveless.SleeveShown());
    EXPECT_TRUE(sleeveless.HasEnableMaterial());
    EXPECT_FALSE(sleeveless.enableToPick);
    int selected = 0;
    f.game.Listen<events::SelectRollerEvent>([&](const events::SelectRollerEvent&) { ++selected; });
    f.Tap(f.StandAt(2));
    // Covered spools are stopped before any selection event is sent, so having no sleeve is not
    // enough to be picked.
    EXPECT_EQ(selected, 0);

    f.game.scene->Destroy(f.StandAt(0).gameObject());
    f.StepFrames(1);  // the stand goes at the end of this frame
    // During the frame in which the cover is destroyed it still blocks, so the spool is freed in
    // the following frame.
    EXPECT_FALSE(spool.enableToPick);
    f.StepFrames(1);
    EXPECT_TRUE(spool.enableToPick);
    EXPECT_EQ(below.GetComponent<engine::Animator>()->TriggerCount("unwrap"), 1);
    EXPECT_FALSE(spool.HasEnableMaterial()) << "the free material follows one frame later";
    f.StepFrames(1);
    EXPECT_TRUE(spool.HasEnableMaterial());
    f.Run(0.5);
    EXPECT_FALSE(spool.SleeveShown()) << "the unwrap clip ends without the sleeve";
}

// After many unchanged frames the cover check no longer looks at the cover: whatever takes
// the cover away must still free the spool in the next frame.
TEST(CoverTest, ACoverSwitchedOffMovedOrHiddenAfterIdleFramesFreesTheSpool) {
    // Ways of taking the cover away while its object goes on existing, unlike the removal by
    // Destroy in the test above.
    const std::vector<std::pair<const char*, std::function<void(engine::GameObject&)>>> ways = {
        {"colliders switched off",
         [](engine::GameObject& cover) {
             std::vector<engine::Collider*> colliders;
             // The flag includes inactive children, so no collider of the cover is missed.
             cover.GetComponentsInChildren(colliders, true);
             for (engine::Collider* c : colliders) c->SetEnabled(false);
         }},
        {"moved away", [](engine::GameObject& cover) { cover.transform().SetPosition({30, 3, 0}); }},
        {"deactivated", [](engine::GameObject& cover) { cover.SetActive(false); }},
    };
    for (const auto& [name, takeAway] : ways) {
        // A fresh game for each way, because the one before has already freed its spool.
        PuzzleFixture f;
        f.Play(Level({Stand(C::Red, C::Blue, {0, 3, 0}), Stand(C::Blue, C::Green, {0, 0, 0}, false)}, C::Red));
        Roller& spool = *f.StandAt(1).GetRoller();
        f.StepFrames(30);
        ASSERT_FALSE(spool.enableToPick) << name;
        takeAway(f.StandAt(0).gameObject());
        // One frame is enough here, whereas a destroyed cover needs two, as it goes at the end of
        // its own frame.
        f.StepFrames(1);
        EXPECT_TRUE(spool.enableToPick) << name;
    }
}

// A spool keeps its sleeve without a new cast only while its cover stays: after every removal
// and move, each covered spool has something above it and each spool freed meanwhile has not
// (the brute-force cast).
TEST(CoverTest, AfterRemovalsAndMovesEverySpoolIsCoveredExactlyWhileSomethingIsAbove) {
    // A wall of four columns and four rows, 3 units apart, in which just the top row starts free;
    // the other twelve stands have a neighbour above.
    PuzzleFixture f;
    std::vector<RollerHolderData> stands;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            stands.push_back(Stand(C::Red, C::Red, {3.0f * column, 3.0f * row, 0.0f}, row == 3));
    f.Play(Level(stands, C::Red));
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    engine::Random random(19);
    int freed = 0;
    for (int round = 0; round < 24 && f.Stands().size() > 1; ++round) {
        // Remembers which spools were free before the change, so that the ones freed in this round
        // can be told apart. Stands are not added during the rounds, so the lookup further down
        // finds an entry for each one left.
        std::map<const RollerHolder*, bool> freeBefore;
        for (const RollerHolder* stand : f.Stands()) freeBefore[stand] = stand->GetRoller()->enableToPick;
        RollerHolder& chosen = f.StandAt(static_cast<std::size_t>(random.Range(0, static_cast<int>(f.Stands().size()))));
        const float pick = random.Value();
        // Values below 0.4 remove the stand, those from 0.4 up to 0.7 shift it sideways by half a
        // column or a whole one, and the rest move it up by 2.5 or down by 1.
        if (pick < 0.4f) {
            f.game.scene->Destroy(chosen.gameObject());
        } else if (pick < 0.7f) {
            // Sideways, off its column or onto another one.
            chosen.transform().Translate({random.Value() < 0.5f ? 1.5f : 3.0f, 0.0f, 0.0f});
        } else {
            // Lifted out of reach of the spool below, or lowered onto it.
            chosen.transform().Translate({0.0f, random.Value() < 0.5f ? 2.5f : -1.0f, 0.0f});
        }
        // Two frames are needed: a destroyed stand goes at the end of the first, and the spool
        // below is freed in the second.
        f.StepFrames(2);
        for (const RollerHolder* stand : f.Stands()) {
            const Roller& spool = *stand->GetRoller();
            // A direct cast serves as the reference, independent of whatever the spool has
            // remembered about its cover.
            const bool covered = stand->GetBoxDebug()->CastUp(nullptr);
            // A spool that is not free must have something above it, and one freed in this round
            // must not. Spools that were free before are left out, since a moved stand may come to
            // lie above them without anything being claimed about that.
            if (!spool.enableToPick) {
                EXPECT_TRUE(covered) << "round " << round << ": a spool stays covered under nothing";
            } else if (!freeBefore.at(stand)) {
                EXPECT_FALSE(covered) << "round " << round << ": a spool was freed under a cover";
                ++freed;
            }
        }
    }
    // Without this, a sequence that freed nothing would pass without testing the second rule.
    EXPECT_GT(freed, 0) << "the sequence frees spools";
}

TEST(Visibility, ASpoolBehindASpoolIsSeenOneBehindAWallIsNot) {
    PuzzleFixture f;
    // The second stand is directly behind the first in z, and the third has a column to itself,
    // where the wall goes. Another spool in front does not hide a spool; a wall does.
    LevelData level = Level({Stand(C::Red, C::Red, {0, 0, 0}), Stand(C::Red, C::Red, {0, 0, 3}),
                             Stand(C::Red, C::Red, {3, 0, 0})},
                            C::Red);
    level.levelWallDataList.push_back(FrontWall);
    f.Play(level);
    EXPECT_TRUE(f.StandAt(0).GetRoller()->IsVisible());
    EXPECT_TRUE(f.StandAt(1).GetRoller()->IsVisible());
    EXPECT_FALSE(f.StandAt(2).GetRoller()->IsVisible());
}

TEST(RefusalShake, ATapDuringTheShakeStillEndsAtRest) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Blue, C::Green, {0, 0, 0})}, C::Red));
    engine::Transform& spool = f.StandAt(0).GetRoller()->transform();
    // Copied before the first tap, so both shakes are measured against the true rest position.
    const glm::vec3 rest = spool.Position();
    f.Tap(f.StandAt(0));
    f.Run(0.1);
    EXPECT_NE(spool.Position(), rest);
    // The second tap arrives while the spool is displaced. A shake that took its current position
    // for rest would leave it off its place.
    f.Tap(f.StandAt(0));
    f.Run(1.0);
    EXPECT_NEAR(glm::length(spool.Position() - rest), 0.0f, 1e-4f);
    const glm::quat rotation = spool.LocalRotation();
    // A quaternion and its negative are the same rotation, so a w of 1 or of -1 both mean
    // unrotated.
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-4f);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 0);
    EXPECT_TRUE(f.Gameplay().IsActive());
}

TEST(RefusalShake, ARefusalPulsesAndATappedCoverWigglesBackToRestSelectingNothing) {
    PuzzleFixture f;
    // The lower spool is covered by the stand above it.
    f.Play(Level({Stand(C::Blue, C::Green, {0, 3, 0}), Stand(C::Red, C::Red, {0, 0, 0}, false)}, C::Red));
    int selected = 0;
    f.game.Listen<events::SelectRollerEvent>([&](const events::SelectRollerEvent&) { ++selected; });
    f.Tap(f.StandAt(0));  // refused: neither colour is open
    // The whole list is compared, so a refusal must send exactly one pulse, and it must be this
    // one.
    EXPECT_EQ(f.game.objects.hapticManager->SentPulseNames(), std::vector<std::string>{"LightImpact"});
    f.Run(1.0);
    Roller& covered = *f.StandAt(1).GetRoller();
    ASSERT_TRUE(covered.SleeveShown());
    // The wiggle turns the sleeve and not the spool, so the sleeve's own rotation is recorded and
    // compared.
    engine::Transform& sleeve = *covered.transform().Find("Sleeve");
    const glm::quat rest = sleeve.LocalRotation();
    f.Tap(f.StandAt(1));
    f.Run(0.1);
    // The dot product of two unit quaternions is 1 when they are equal, so a difference from 1
    // shows that the sleeve has turned.
    EXPECT_GT(std::abs(glm::dot(sleeve.LocalRotation(), rest) - 1.0f), 1e-5f) << "the cover wiggles";
    f.Run(1.0);
    EXPECT_NEAR(std::abs(glm::dot(sleeve.LocalRotation(), rest)), 1.0f, 1e-5f) << "and comes back to rest";
    EXPECT_EQ(selected, 1) << "only the refused spool was selected";
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 0);
}

// ---- input gate ---------------------------------------------------------------------------

TEST(InputGate, TapsPassWhileFewerThanTenStandsAreQueued) {
    // Eleven stands in rows of three, so the last, i = 10, is at x 0 and y 9. Each spool is Red on
    // both halves, which keeps Red open and leaves the queue length as the one thing that can stop
    // a tap.
    std::vector<RollerHolderData> stands;
    for (int i = 0; i < 11; ++i)
        stands.push_back(Stand(C::Red, C::Red, {-3.0f + 3.0f * static_cast<float>(i % 3), 3.0f * static_cast<float>(i / 3), 0}));
    PuzzleFixture f;
    f.Play(Level(stands, C::Red));
    int selected = 0;
    f.game.Listen<events::SelectRollerEvent>([&](const events::SelectRollerEvent&) { ++selected; });
    // A copy of the list, so the tapping order stays the same even if a finished stand drops out
    // of the original.
    std::vector<RollerHolder*> order = f.Stands();
    for (int i = 0; i < 9; ++i) f.Tap(*order[static_cast<std::size_t>(i)]);
    // Also shows that no spool finished during the nine taps; a shorter queue would make the limit
    // below meaningless.
    ASSERT_EQ(f.Manager().GetPickedRollerHolderListCount(), 9);
    ASSERT_FALSE(f.Gameplay().IsActive());
    f.Tap(*order[9]);
    EXPECT_EQ(selected, 10) << "nine queued, play inactive: the tap still passes";
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 10);
    // The eleventh tap sends no selection event at all, so the count stays at 10, while the queue
    // of ten keeps play inactive.
    f.Tap(*order[10]);
    EXPECT_EQ(selected, 10) << "ten queued: taps wait for active play";
}

// ---- taps and screens ----------------------------------------------------------------------

// A screen-wide button on its own canvas, laid over the puzzle; counts its clicks.
engine::Button& LayButtonOverThePuzzle(engine::Scene& scene, int& clicks) {
    engine::RectTransform& root = engine::RectTransform::Create(scene, "Overlay");
    root.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& cover = engine::RectTransform::Create(scene, "Cover", &root);
    cover.Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The image is fully transparent but still gives the button an area that can be hit.
    cover.gameObject().AddComponent<engine::Image>().color = glm::vec4(0.0f);
    auto& button = cover.gameObject().AddComponent<engine::Button>();
    // The counter is held by reference, so the caller's variable has to live for as long as the
    // button can be clicked.
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
}

TEST(TapsAndScreens, ATouchBeginningOnAScreenNeverSelectsASpoolAndPlayIsUnchangedWithout) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Blue, C::Red, {-3, 0, 0}), Stand(C::Red, C::Green, {3, 0, 0})}, C::Blue));
    int selected = 0, clicks = 0;
    f.game.Listen<events::SelectRollerEvent>([&](const events::SelectRollerEvent&) { ++selected; });
    engine::Button& button = LayButtonOverThePuzzle(*f.game.scene, clicks);
    // This spool matches the open Blue and would be accepted, so its not being selected is due to
    // the button above it.
    f.Tap(f.StandAt(0));
    EXPECT_EQ(clicks, 1) << "the screen takes the tap";
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 0);
    // A transparent image that takes no pointer input does not stop the tap.
    button.SetEnabled(false);
    f.Tap(f.StandAt(0));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 1);
    button.gameObject().SetActive(false);
    // The first pick left Red open, so the (Red, Green) stand matches and shows that the chain was
    // not disturbed by the blocked tap.
    f.Tap(f.StandAt(1));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 2) << "play goes on as before";
}

TEST(TapsAndScreens, NoSpoolIsSelectedOutsidePlayNotEvenUnderTheUpgradePanel) {
    PuzzleFixture f;
    // The level is set by hand instead of through Play(), because Play() would go straight on into
    // gameplay, and this test needs the menu first.
    f.game.data.levels.Levels()[0] =
        Level({Stand(C::Blue, C::Red, {-3, 0, 0}), Stand(C::Red, C::Green, {0, 0, 0}), Stand(C::Blue, C::Green, {3, 0, 0})},
              C::Blue);
    f.game.BuildToMenu();
    int selected = 0;
    f.game.Listen<events::SelectRollerEvent>([&](const events::SelectRollerEvent&) { ++selected; });
    // The menu shows the level behind its panels; a tap on the upgrade panel's cards, over
    // the stands, must not take them.
    auto* bar = f.game.scene->FindObjectOfType<BottomMenuController>(true);
    ASSERT_NE(bar, nullptr);
    // Taps the button's real place on the screen, so the panel opens by the same route as for a
    // player.
    f.TapAt(bar->upgradeButton->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    f.Run(1.0);
    // The taps go to the screen points of the stands, whatever the panel shows there.
    for (RollerHolder* stand : f.Stands()) f.Tap(*stand);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(f.game.State(), GameState::Menu);
    f.TapAt(bar->menuButton->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    f.game.objects.gameManager->CheckConnectionAndStartGameplay();
    f.Run(1.5);
    ASSERT_EQ(f.game.State(), GameState::Gameplay);
    // A pick made behind the menu would show here as a missing stand or as a queued one.
    EXPECT_EQ(f.Stands().size(), 3u) << "every stand is there when the level starts";
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 0);
    f.Tap(f.StandAt(0));
    // The same kind of tap works once play has started, so the zero counted before was not caused
    // by missing the spool.
    EXPECT_EQ(selected, 1);
}

// ---- colour-blind yarn ---------------------------------------------------------------------

TEST(ColorBlindYarn, TheSettingGivesSpoolsAndStitchesTheirColoursPatternsAndTakesThemAway) {
    constexpr engine::PropertyId Pattern{"_Pattern"};
    PuzzleFixture f;
    f.Play(Level({Stand(C::Blue, C::Red, {-3, 0, 0}), Stand(C::Navy, C::Indigo, {3, 0, 0})}, C::Blue));
    // The untouched second stand is observed through its spawned material, while the first stand
    // is used up to supply the stitches. The shared pointer keeps the material alive for the
    // reference taken from it.
    const std::shared_ptr<engine::Material> navyIndigo = f.StandAt(1).GetComponentInChildren<RollerColor>()->SpawnedMaterial();
    ASSERT_NE(navyIndigo, nullptr);
    const engine::Material& spool = *navyIndigo;
    f.Tap(f.StandAt(0));
    f.Run(KnitTime);
    const std::vector<Knit*> stitches = f.KnittedStitches();
    ASSERT_FALSE(stitches.empty());
    // Takes the colour from the stitch itself, so the check does not depend on which half is
    // knitted last. Here Blue matches and goes first, which leaves Red for the end.
    const C last = PuzzleFixture::ColorOf(*stitches.back()) == f.Main(C::Red) ? C::Red : C::Blue;
    // The fallback of -1 makes a material that has no pattern value fail, where a fallback of 0
    // would look like the setting being off.
    EXPECT_EQ(spool.GetFloat(Pattern, -1.0f), 0.0f) << "off by default";
    EXPECT_EQ(stitches.back()->OwnMaterial().GetFloat(Pattern, -1.0f), 0.0f);

    f.game.prefs->SetIsColorBlindYarn(true);
    // The setting reaches materials that already exist within one frame; neither the spool nor the
    // stitch has to be made again.
    f.StepFrames(1);
    const float navy = ColorSetterManager::PatternOf(C::Navy), indigo = ColorSetterManager::PatternOf(C::Indigo);
    EXPECT_NE(navy, indigo) << "every colour has a pattern of its own";
    // Both halves share one number, with the second pattern multiplied by 16. Patterns 3 and 5,
    // for example, would give 3 + 80 = 83, and the halves stay separable as long as a pattern is
    // below 16.
    EXPECT_EQ(spool.GetFloat(Pattern), navy + 16.0f * indigo) << "both halves of a spool";
    EXPECT_EQ(stitches.back()->OwnMaterial().GetFloat(Pattern), ColorSetterManager::PatternOf(last));
    f.game.prefs->SetIsColorBlindYarn(false);
    f.StepFrames(1);
    EXPECT_EQ(spool.GetFloat(Pattern), 0.0f);
    EXPECT_EQ(stitches.back()->OwnMaterial().GetFloat(Pattern), 0.0f);
}

// ---- tall levels ---------------------------------------------------------------------------

TEST(TallLevel, MoreBelowMarksShowDuringPlayUntilTheLastFloor) {
    PuzzleFixture f;
    LevelData tall = f.game.data.levels.Levels()[4];  // level 5: two floors
    // The scenario rests on this shipped level having more than one floor, so a change to the data
    // stops it here.
    ASSERT_TRUE(tall.hasMultiplerFloors);
    f.game.data.levels.Levels()[0] = tall;
    f.game.BuildToMenu();
    auto* hint = f.game.scene->FindObjectOfType<BelowHint>();
    ASSERT_NE(hint, nullptr);
    // One frame gives the hint a chance to appear, so its staying hidden is a result and not just
    // its starting state.
    f.StepFrames(1);
    EXPECT_FALSE(hint->Shown()) << "not behind the menu";
    f.game.objects.gameManager->CheckConnectionAndStartGameplay();
    f.Run(1.5);
    EXPECT_TRUE(hint->Shown()) << "four of the seven stands start below the view";
    // The top floor's stands (records 1, 0, 2), then the glide down to the last floor.
    for (const glm::vec3 position : {glm::vec3(-3, 3, 0), glm::vec3(-3, 0, 0), glm::vec3(3, 0, 0)}) {
        // The stands are found by position, because their indices shift as earlier ones are
        // knitted and removed.
        auto stand = std::find_if(f.Stands().begin(), f.Stands().end(), [&](RollerHolder* h) {
            return glm::distance(h->transform().Position(), position) < 1e-3f;
        });
        ASSERT_NE(stand, f.Stands().end());
        f.Tap(**stand);
        f.Run(KnitTime);
    }
    // Gives the view time to glide down after the third stand before the hint is judged.
    f.Run(3.0);
    // Seven stands less the three knitted ones leave four, so the hint is hidden while there are
    // still stands to play.
    EXPECT_EQ(f.Stands().size(), 4u);
    EXPECT_FALSE(hint->Shown()) << "nothing lies below the last floor";
}

// ---- sewing chest -------------------------------------------------------------------------

struct TallyCase {
    // The stands on the level, and the one colour that both halves of the released spool must
    // have.
    const char* name;
    std::vector<RollerHolderData> stands;
    C released;
};

class ChestTally : public ::testing::TestWithParam<TallyCase> {};

TEST_P(ChestTally, ReleasesTheMostCommonFreeVisibleColour) {
    const TallyCase& c = GetParam();
    PuzzleFixture f;
    // Yellow is open and no stand in the cases has it, so the released colour has to come from the
    // tally and not from the chain.
    LevelData level = Level(c.stands, C::Yellow, 1);
    level.levelWallDataList.push_back(FrontWall);
    f.Play(level);
    const std::size_t before = f.Stands().size();
    f.TapChest();
    // The charge is spent and play is switched off at the tap, before the released stand appears.
    EXPECT_EQ(f.Chest().count, 0);
    EXPECT_EQ(f.Chest().CountText(), "0");
    EXPECT_FALSE(f.Gameplay().IsActive());
    f.Run(0.5);  // past the release moment of the chest's clip
    RollerHolder* released = f.Chest().LastReleased();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->firstColorType, c.released);
    EXPECT_EQ(released->secondColorType, c.released);
    // The released colour replaces the open one, so the chain goes on from the chest's spool.
    EXPECT_EQ(f.Manager().lastColorType, c.released);
    EXPECT_EQ(f.Stands().size(), before + 1);
    // The release drops the old panel together with its start stitches, so the fixture must stop
    // leaving out the first 85; otherwise the 26 new ones would vanish from the result.
    f.PanelDropped();
    f.Run(KnitTime);
    EXPECT_EQ(f.Stands().size(), before);
    EXPECT_TRUE(f.Gameplay().IsActive());
    const std::vector<glm::vec4> colors = StitchColors(f);
    ASSERT_EQ(colors.size(), 26u) << "a new panel starts at place 0";
    EXPECT_EQ(colors.front(), f.Main(c.released));
    // The released stand comes and goes without changing the number of stands the level still has
    // to clear.
    EXPECT_EQ(f.LevelEnd().remainingRollerHolderCount, static_cast<int>(before));
}

// In the first case the halves hold Red three times, Blue twice and Green once. In the second,
// Blue and Red both occur twice, and Blue is met first. The third has the same tie plus two (Red,
// Red) stands, one sleeved and one behind the wall; counting either of them would make Red win.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChestTally,
    ::testing::Values(
        TallyCase{"MostCommon",
                  {Stand(C::Red, C::Blue, {-3, 0, 0}), Stand(C::Blue, C::Green, {0, 0, 0}), Stand(C::Red, C::Red, {-3, 3, 0})},
                  C::Red},
        TallyCase{"TieGoesToTheFirstMet",
                  {Stand(C::Blue, C::Red, {-3, 0, 0}), Stand(C::Red, C::Blue, {0, 0, 0})},
                  C::Blue},
        TallyCase{"SleevedAndHiddenStandsDoNotCount",
                  {Stand(C::Blue, C::Red, {-3, 0, 0}), Stand(C::Red, C::Blue, {0, 3, 0}),
                   Stand(C::Red, C::Red, {0, 0, 0}, false), Stand(C::Red, C::Red, {3, 0, 0})},
                  C::Blue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chest, DoesNothingWithoutChargesOrWhileASpoolIsOnItsWay) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Red, C::Blue, {-3, 0, 0}), Stand(C::Green, C::Green, {3, 0, 0})}, C::Red, 1));
    auto* animator = f.Chest().GetComponent<engine::Animator>();
    f.Tap(f.StandAt(0));
    // The chest has a charge and there is a free Green spool to count, so the spool in flight is
    // what stops it.
    f.TapChest();
    EXPECT_EQ(f.Chest().count, 1) << "a spool is flying";
    EXPECT_EQ(animator->TriggerCount("spawn"), 0);
    f.Run(KnitTime);
    // The charge is removed by hand once the queue is empty, which leaves the missing charge as
    // the reason for the second refusal.
    f.Chest().count = 0;
    f.TapChest();
    EXPECT_EQ(animator->TriggerCount("spawn"), 0);
    EXPECT_TRUE(f.Gameplay().IsActive());
    EXPECT_EQ(f.Chest().LastReleased(), nullptr);
}

// The Red stand is free but hidden by a wall, and the Blue one is sleeved and also hidden, so the
// tally has nothing to count. The tap must leave the charges, active play and the stands as they
// were.
TEST(Chest, WithNothingFreeAndVisibleKeepsItsCharge) {
    PuzzleFixture f;
    LevelData level = Level({Stand(C::Red, C::Red, {3, 0, 0}), Stand(C::Blue, C::Blue, {3, 3, 0}, false)}, C::Green, 2);
    level.levelWallDataList.push_back(FrontWall);
    level.levelWallDataList.push_back(LevelWallData{{3.0f, 3.0f, -2.5f}, {2.6f, 2.6f, 0.3f}});
    f.Play(level);
    f.TapChest();
    f.Run(1.0);
    EXPECT_EQ(f.Chest().count, 2);
    EXPECT_TRUE(f.Gameplay().IsActive());
    EXPECT_EQ(f.Chest().LastReleased(), nullptr);
    EXPECT_EQ(f.Stands().size(), 2u);
    // A release that finds nothing at its moment gives the charge back as well.
    f.Chest().SpawnRollerHolder();
    // The release is called directly here, without a tap that would have taken a charge first, so
    // the charge handed back raises the count from 2 to 3.
    EXPECT_EQ(f.Chest().count, 3);
    EXPECT_TRUE(f.Gameplay().IsActive());
    EXPECT_EQ(f.Stands().size(), 2u);
}

TEST(Chest, ShowsTheNewLevelsChargesOnLoad) {
    PuzzleFixture f;
    // Three charges differ from the zero, one and two used by the other chest levels, and the
    // number and its text are checked separately because the display could lag behind the count.
    f.Play(Level({Stand(C::Red, C::Blue, {0, 0, 0})}, C::Red, 3));
    EXPECT_EQ(f.Chest().count, 3);
    EXPECT_EQ(f.Chest().CountText(), "3");
}

}  // namespace
}  // namespace sk::testing
