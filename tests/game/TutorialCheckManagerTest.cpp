/*
 * Plays small levels and checks when the tutorial's hand, sentence and box appear, where the hand
 * points and what takes them away. A pick leaves one colour open, and the pointing hand moves to a
 * free stand that continues it, for a limited number of placements. The chest and rainbow
 * introductions instead wait until no plain spool fits, then store a flag so that they do not
 * return. Preferences, hand positions and level records have to be set before the game is built;
 * after that the tests tap, let time run and read the manager.
 */
#include "PuzzleFixture.h"

#include "levels/SpawnLevelController.h"
#include "puzzle/TutorialCheckManager.h"
#include "puzzle/TutorialHand.h"

#include <gtest/gtest.h>

namespace sk::testing {
namespace {

using C = ColorTypes;

// Long enough for one spool to fly and knit (26 stitches at 0.1 s).
constexpr double KnitTime = 4.0;
// Where the tests put the hand, so the checks do not follow the authored values.
const glm::vec3 HandOffset{0.5f, -1.0f, -4.0f};
const glm::vec3 SpawnerHand{4.0f, -2.0f, -5.0f};
const glm::vec3 RainbowHand{-1.0f, 0.5f, -5.0f};
const std::string Sentence = "Tap a spool that carries the open colour of the yarn!";

class Tutorial {
public:
    explicit Tutorial(bool chestIntroduced = true) : _chestIntroduced(chestIntroduced) {
        TutorialConfig::Hand& hand = f.game.data.tutorial.hand;
        hand.offset = HandOffset;
        hand.spawnerPosition = SpawnerHand;
        hand.rainbowPosition = RainbowHand;
    }

    void Play(const LevelData& level) { f.Play(level, _chestIntroduced); }
    // Looked up on each call and dereferenced, so the game must have been built first.
    TutorialCheckManager& Manager() const { return *f.game.scene->context().Get<TutorialCheckManager>(); }
    glm::vec3 HandPosition() const { return Manager().tutorialHand->transform().Position(); }
    // Where the hand stands over a stand.
    static glm::vec3 Over(const RollerHolder& stand) {
        // The offset is added in x and y, but its z is used as it is, so the hand keeps one depth
        // whatever the stand's own. A stand at (-3, 0, 0) gives (-2.5, -1, -4).
        const glm::vec3 p = stand.GetTransform().Position();
        return {p.x + HandOffset.x, p.y + HandOffset.y, HandOffset.z};
    }
    bool ChestShown() { return f.Chest().gameObject().ActiveSelf(); }
    // A result of -1 means the key was never stored, which keeps it apart from a stored 0.
    int StoredFlag(const char* key) const { return f.game.services->preferences.GetInt(key, -1); }

    PuzzleFixture f;

private:
    bool _chestIntroduced;
};

// Only the first hand position is given; later ones must come from the open colour. The amount
// counts placements and includes the one at load.
LevelData FingerLevel(std::vector<RollerHolderData> stands, C start, int amount, glm::vec3 first) {
    LevelData level = Level(std::move(stands), start);
    level.hasFingerTutorial = true;
    level.fingerShowAmount = amount;
    level.rollerHoldersToShowPositions = {first};
    return level;
}

// Compares each component with a small tolerance, because positions read back from a transform may
// carry rounding.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// ---- the pointing hand ----------------------------------------------------------------------

TEST(TutorialFinger, ShownAtLoadMovesOnAfterEachPickAndHidesAfterTheLastPlacement) {
    Tutorial t;
    // Blue opens; each pick leaves open the colour that the next stand carries second.
    t.Play(FingerLevel({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Red, C::Yellow, {0, 0, 0}),
                        Stand(C::Green, C::Red, {3, 0, 0}), Stand(C::Pink, C::Green, {-3, 3, 0})},
                       C::Blue, 3, {-3, 0, 0}));
    ASSERT_TRUE(t.Manager().IsHandShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(0)), "at load: the first hand position");
    EXPECT_EQ(t.Manager().ShowHandCount(), 3);

    t.f.Tap(t.f.StandAt(0));
    ASSERT_TRUE(t.Manager().IsHandShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(1)), "after the first pick");
    // The picked stand is still in the list at this point, so index 1 means the second stand. Once
    // a spool has knitted and its stand has gone, the later ones move up.
    t.f.Tap(t.f.StandAt(1));
    ASSERT_TRUE(t.Manager().IsHandShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(2)), "after the second pick");
    // This pick opens Green, which the fourth stand could continue. The hand therefore hides
    // because its three placements are used up, not for want of a match.
    t.f.Tap(t.f.StandAt(2));
    EXPECT_FALSE(t.Manager().IsHandShown()) << "three placements in all";
}

TEST(TutorialFinger, OnePlacementShowsTheHandAtLoadOnly) {
    Tutorial t;
    t.Play(FingerLevel({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Red, C::Yellow, {0, 0, 0})}, C::Blue, 1,
                       {-3, 0, 0}));
    EXPECT_TRUE(t.Manager().IsHandShown());
    // (Red, Yellow) would continue the open Yellow, but the placement at load was the only one
    // allowed.
    t.f.Tap(t.f.StandAt(0));
    EXPECT_FALSE(t.Manager().IsHandShown());
}

// The heights are the y positions of the two candidates, and expected is an index into the level's
// stands, where 0 is the stand picked first.
struct CandidateCase {
    const char* name;
    bool reversed;
    float redBlueHeight;  // stand (Red, Blue)
    float blueRedHeight;  // stand (Blue, Red)
    int expected;         // 1 = (Red, Blue), 2 = (Blue, Red)
};

class TutorialCandidates : public ::testing::TestWithParam<CandidateCase> {};

// Without reversed rollers only the second colour counts, so (Blue, Red) wins at height 0 although
// (Red, Blue) stands at 3. With them either colour counts and the higher stand wins; on a tie it
// is the later one in the list.
TEST_P(TutorialCandidates, PointsAtTheStandThatContinuesRed) {
    const CandidateCase& c = GetParam();
    Tutorial t;
    // The pick of (Red, Yellow) with Yellow open leaves Red open.
    LevelData level = FingerLevel({Stand(C::Red, C::Yellow, {0, 0, 0}), Stand(C::Red, C::Blue, {-3, c.redBlueHeight, 0}),
                                   Stand(C::Blue, C::Red, {3, c.blueRedHeight, 0})},
                                  C::Yellow, 3, {0, 0, 0});
    level.showReversedRollers = c.reversed;
    t.Play(level);
    t.f.Tap(t.f.StandAt(0));
    // Confirms the starting point: if another colour were open, the hand's position would say
    // nothing about the choice between the candidates.
    ASSERT_EQ(t.f.Manager().lastColorType, C::Red);
    ASSERT_TRUE(t.Manager().IsHandShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(static_cast<std::size_t>(c.expected))), c.name);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialCandidates,
    ::testing::Values(CandidateCase{"OnlyASecondColourMatchCounts", false, 3.0f, 0.0f, 2},
                      CandidateCase{"ReversedTakesTheHigherFirstColourMatch", true, 3.0f, 0.0f, 1},
                      CandidateCase{"ReversedTakesTheHigherSecondColourMatch", true, 0.0f, 3.0f, 2},
                      CandidateCase{"ReversedEqualHeightsTakeTheLaterStand", true, 0.0f, 0.0f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialFinger, NeverPointsAtTheFlyingSpoolOrACoveredOne) {
    Tutorial t;
    // (Red, Red) keeps Red open while it flies; (Green, Red) is covered by the stand above it.
    t.Play(FingerLevel({Stand(C::Red, C::Red, {0, 0, 0}), Stand(C::Green, C::Red, {3, 0, 0}, false),
                        Stand(C::Pink, C::Purple, {3, 3, 0}), Stand(C::Blue, C::Red, {-3, 0, 0})},
                       C::Red, 3, {0, 0, 0}));
    // Three stands carry Red second: the picked one, the covered one and (Blue, Red). Only the
    // last can be tapped next, so it is the one to point at.
    t.f.Tap(t.f.StandAt(0));
    ASSERT_EQ(t.f.Manager().lastColorType, C::Red);
    ASSERT_TRUE(t.Manager().IsHandShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(3)), "the free (Blue, Red)");
}

TEST(TutorialFinger, HidesWhenNoStandContinuesTheChain) {
    Tutorial t;
    t.Play(FingerLevel({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Green, C::Red, {3, 0, 0})}, C::Blue, 3,
                       {-3, 0, 0}));
    // Yellow is now open and the other stand carries Green and Red. Placements are left over, so
    // only the missing match can hide the hand.
    t.f.Tap(t.f.StandAt(0));
    EXPECT_FALSE(t.Manager().IsHandShown());
}

// ---- guidance waits for play ---------------------------------------------------------------

LevelData GuidedLevel() {
    // Combines the hand and the sentence, so that one level brings up every kind of guidance at
    // once.
    LevelData level = FingerLevel({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Red, C::Yellow, {0, 0, 0})},
                                  C::Blue, 2, {-3, 0, 0});
    level.hasTextTutorial = true;
    level.levelTutorialText = Sentence;
    return level;
}

// True as soon as one piece is visible, so expecting false demands that all three are hidden.
bool GuidanceShown(const TutorialCheckManager& manager) {
    return manager.IsHandShown() || manager.IsTextShown() || manager.IsBoxShown();
}

void ExpectGuidanceShown(Tutorial& t) {
    EXPECT_TRUE(t.Manager().IsHandShown());
    EXPECT_EQ(t.Manager().ShownText(), Sentence);
    EXPECT_TRUE(t.Manager().IsBoxShown());
    ExpectNear(t.HandPosition(), Tutorial::Over(t.f.StandAt(0)), "over the first stand");
}

TEST(TutorialAtPlayStart, TheFirstLevelShowsNothingOverTheMenuAndAllOnceStarted) {
    Tutorial t;
    // Replaces the first record before the build. With no level stored the game opens on it, so
    // the guided level comes in through the normal start and not through Play.
    t.f.game.data.levels.Levels()[0] = GuidedLevel();
    t.f.game.BuildToMenu();
    t.f.StepFrames(30);
    EXPECT_FALSE(GuidanceShown(t.Manager())) << "built while loading, but the menu is up";
    // No frame is stepped between this call and the check, so the guidance has to be up when the
    // call returns.
    t.f.game.objects.gameManager->CheckConnectionAndStartGameplay();
    ExpectGuidanceShown(t);
}

TEST(TutorialAtPlayStart, ALevelBuiltInTheMenuAfterAWinWaitsForTheStartToo) {
    Tutorial t;
    // The guided record is second in the list, so winning the plain level below leads on to it.
    t.f.game.data.levels.Levels()[1] = GuidedLevel();
    t.f.Play(Level({Stand(C::Yellow, C::Blue, {0, 0, 0})}, C::Blue));
    t.f.Tap(t.f.StandAt(0));
    ASSERT_TRUE(t.f.game.driver->RunUntil([&] { return t.f.game.State() == GameState::FinishSuccess; }, 900));
    t.f.game.objects.gameManager->ReturnMenu();
    t.f.StepFrames(30);
    ASSERT_EQ(t.f.game.State(), GameState::Menu);
    // Makes sure the guided level is the one built; otherwise hidden guidance would prove nothing.
    ASSERT_EQ(t.f.game.objects.spawnLevelController->GetCurrentLevel(), &t.f.game.data.levels.Levels()[1]);
    EXPECT_FALSE(GuidanceShown(t.Manager())) << "the second level over the menu";
    t.f.game.objects.gameManager->CheckConnectionAndStartGameplay();
    ExpectGuidanceShown(t);
}

TEST(TutorialAtPlayStart, ALevelBuiltAgainDuringPlayShowsItsGuidanceAtOnce) {
    Tutorial t;
    t.Play(GuidedLevel());
    t.f.Tap(t.f.StandAt(0));
    // The open Yellow still has (Red, Yellow) to continue it, so play goes on after the knitting
    // and the restart happens during play.
    t.f.Run(KnitTime);
    ASSERT_EQ(t.f.game.State(), GameState::Gameplay);
    t.f.Gameplay().RestartLevel();
    t.f.StepFrames(1);
    ExpectGuidanceShown(t);
    // The tap had used one of the two placements, so a count of 2 shows that building the level
    // again resets it.
    EXPECT_EQ(t.Manager().ShowHandCount(), 2);
}

// ---- the sentence -----------------------------------------------------------------------------

struct TextCase {
    const char* name;
    bool revealSpawner;
    bool rainbowTutorial;
    bool shownAtLoad;
};

class TutorialTextAtLoad : public ::testing::TestWithParam<TextCase> {};

// A level with an introduction keeps its sentence for the moment the introduction fires. Either
// flag alone is enough to hold the sentence and its box back at load.
TEST_P(TutorialTextAtLoad, ShowsTheSentenceOnlyWithoutAnIntroduction) {
    const TextCase& c = GetParam();
    Tutorial t;
    LevelData level = Level({Stand(C::Yellow, C::Blue, {0, 0, 0})}, C::Blue);
    level.hasTextTutorial = true;
    level.levelTutorialText = Sentence;
    level.revealSpawner = c.revealSpawner;
    level.rainbowTutorial = c.rainbowTutorial;
    t.Play(level);
    EXPECT_EQ(t.Manager().IsTextShown(), c.shownAtLoad);
    EXPECT_EQ(t.Manager().IsBoxShown(), c.shownAtLoad);
    EXPECT_EQ(t.Manager().ShownText(), c.shownAtLoad ? Sentence : "");
    EXPECT_FALSE(t.Manager().IsHandShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialTextAtLoad,
                         ::testing::Values(TextCase{"PlainText", false, false, true},
                                           TextCase{"WithTheChestIntroduction", true, false, false},
                                           TextCase{"WithTheRainbowIntroduction", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialText, TheSentenceIsTranslated) {
    Tutorial t;
    // The English sentence itself is the lookup key, so the text in the level must match it
    // exactly. The language is chosen before the level is built.
    t.f.game.services->localization.SetPhrase("de", Sentence, "Tippe auf eine Spule mit der offenen Farbe!");
    t.f.game.services->localization.SetLanguage("de");
    LevelData level = Level({Stand(C::Yellow, C::Blue, {0, 0, 0})}, C::Blue);
    level.hasTextTutorial = true;
    level.levelTutorialText = Sentence;
    t.Play(level);
    EXPECT_EQ(t.Manager().ShownText(), "Tippe auf eine Spule mit der offenen Farbe!");
}

TEST(TutorialAtLevelEnd, LosingHidesTheSentence) {
    Tutorial t;
    LevelData level = Level({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Green, C::Red, {3, 0, 0})}, C::Blue);
    level.hasTextTutorial = true;
    level.levelTutorialText = Sentence;
    t.Play(level);
    t.f.Tap(t.f.StandAt(0));
    // The sentence survives the pick, so it is the loss that has to take it away.
    ASSERT_TRUE(t.Manager().IsTextShown());
    // Yellow is open and nothing carries it, so the level is lost. The two extra seconds leave
    // room for that to happen after the knitting.
    t.f.Run(KnitTime + 2.0);
    ASSERT_EQ(t.f.game.State(), GameState::FinishFail);
    EXPECT_FALSE(t.Manager().IsTextShown());
    EXPECT_FALSE(t.Manager().IsBoxShown());
}

// ---- the chest introduction --------------------------------------------------------------------

LevelData ChestLevel() {
    // After (Yellow, Blue) nothing free carries Yellow: the player is stuck, the chest helps.
    LevelData level = Level({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Red, C::Green, {3, 0, 0})}, C::Blue, 2);
    // The last argument of Level above gives the chest two charges, so one accepted tap leaves 1.
    level.revealSpawner = true;
    level.hasTextTutorial = true;
    level.levelTutorialText = "Stuck? Tap the sewing chest for a new spool!";
    return level;
}

TEST(TutorialChest, FiresWhenStuckShowsChestHandAndSentenceAndClosesOnTheChestTap) {
    Tutorial t(false);
    t.Play(ChestLevel());
    EXPECT_FALSE(t.ChestShown()) << "hidden until introduced";
    EXPECT_FALSE(t.Manager().IsTextShown());
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealSpawnerKey), -1);

    t.f.Tap(t.f.StandAt(0));
    t.f.Run(KnitTime);
    EXPECT_TRUE(t.ChestShown());
    // The flag is stored when the introduction fires, before the chest is tapped, so quitting in
    // between does not bring it back.
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealSpawnerKey), 1);
    ASSERT_TRUE(t.Manager().IsHandShown());
    // The chest position is used as it stands, unlike a hand over a stand, which is offset from
    // it.
    ExpectNear(t.HandPosition(), SpawnerHand, "at the chest");
    EXPECT_EQ(t.Manager().ShownText(), "Stuck? Tap the sewing chest for a new spool!");
    EXPECT_TRUE(t.Manager().IsBoxShown());

    t.f.TapChest();
    EXPECT_EQ(t.f.Chest().count, 1) << "the revealed chest takes taps";
    EXPECT_FALSE(t.Manager().IsHandShown());
    EXPECT_FALSE(t.Manager().IsTextShown());
    EXPECT_FALSE(t.Manager().IsBoxShown());
}

TEST(TutorialAtLevelEnd, WinningHidesAnIntroductionThatFiredWithTheLastStand) {
    Tutorial t(false);
    LevelData level = ChestLevel();
    // The level keeps the number of stands apart from the list, so both are cut to one.
    level.rollerHolderDataList.resize(1);
    level.rollerHolderCount = 1;
    t.Play(level);
    t.f.Tap(t.f.StandAt(0));
    // The last stand goes: nothing is left to match, so the introduction fires as the level is won.
    ASSERT_TRUE(t.f.game.driver->RunUntil([&] { return t.Manager().IsHandShown(); }, 600));
    EXPECT_TRUE(t.Manager().IsTextShown());
    // The hand and sentence were seen above, before the win, so finding them hidden afterwards
    // shows that the win closes them.
    t.f.Run(2.0);
    ASSERT_EQ(t.f.game.State(), GameState::FinishSuccess);
    EXPECT_FALSE(t.Manager().IsHandShown());
    EXPECT_FALSE(t.Manager().IsTextShown());
    EXPECT_FALSE(t.Manager().IsBoxShown());
}

TEST(TutorialChest, AHiddenChestTakesNoTaps) {
    Tutorial t(false);
    t.Play(Level({Stand(C::Yellow, C::Blue, {-3, 0, 0})}, C::Blue, 1));
    t.f.TapChest();
    // The single charge is still there, so the tap was ignored and not spent.
    EXPECT_EQ(t.f.Chest().count, 1);
    EXPECT_TRUE(t.f.Gameplay().IsActive());
}

TEST(TutorialChest, OnceIntroducedTheChestIsThereFromTheStartAndTheIntroductionNeverReturns) {
    Tutorial t(false);
    // Stored before the build, so that the manager starts with the introduction already behind it.
    t.f.game.services->preferences.SetInt(TutorialCheckManager::RevealSpawnerKey, 1);
    t.Play(ChestLevel());
    EXPECT_TRUE(t.ChestShown());
    EXPECT_EQ(t.Manager().revealSpawner, 1);
    // This leads to the same dead end that fires the introduction in the first chest test, so only
    // the stored flag can keep it away.
    t.f.Tap(t.f.StandAt(0));
    t.f.Run(KnitTime);
    EXPECT_FALSE(t.Manager().IsHandShown());
    EXPECT_FALSE(t.Manager().IsTextShown());
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealSpawnerKey), 1);
}

// The chest of a level reached without passing the introduction (a jump by level number).
struct JumpCase {
    // The stored level counts from 1 and may exceed the length of the list.
    const char* name;
    int storedLevel;
    bool chestShown;
};

class TutorialChestAfterAJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(TutorialChestAfterAJump, IsShownOnlyPastTheIntroducingLevel) {
    const JumpCase& c = GetParam();
    Tutorial t(false);
    t.f.game.services->preferences.SetInt("Level", c.storedLevel);
    t.f.game.BuildToMenu();
    const auto count = static_cast<int>(t.f.game.data.levels.Levels().size());
    // The cases for 3, 4 and 5 pin the border: the chest stays hidden up to index 3 and is shown
    // from index 4. Level 400 wraps round the list; with 30 records it would land on 399 mod 30 =
    // 9. By its name that case needs a record after the introducing one, so look at it again when
    // the number of shipped levels changes.
    ASSERT_EQ(t.f.game.objects.spawnLevelController->LevelIndex(), (c.storedLevel - 1) % count);
    EXPECT_EQ(t.ChestShown(), c.chestShown);
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealSpawnerKey), -1) << "the introduction itself has not fired";
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialChestAfterAJump,
                         ::testing::Values(JumpCase{"FirstLevel", 1, false}, JumpCase{"BeforeTheChest", 3, false},
                                           JumpCase{"TheIntroducingLevel", 4, false},
                                           JumpCase{"NextAfterIt", 5, true}, JumpCase{"Ninth", 9, true},
                                           JumpCase{"PastTheListOnARecordAfterIt", 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialChest, AJumpFromTheMenuPastTheIntroductionGivesAUsableChest) {
    Tutorial t(false);
    t.f.game.BuildToMenu();
    ASSERT_FALSE(t.ChestShown());
    // What the debug jump does from the menu: the number, then the level built again.
    auto jump = [&](int level) {
        t.f.Gameplay().GotoLevel(level);
        t.f.Gameplay().NextLevel();
        t.f.StepFrames(1);
        // A failed ASSERT leaves only this lambda and the test carries on. Level numbers count
        // from 1, hence the subtraction.
        ASSERT_EQ(t.f.game.objects.spawnLevelController->GetCurrentLevel(),
                  &t.f.game.data.levels.Levels()[static_cast<std::size_t>(level - 1)]);
    };
    jump(9);
    EXPECT_TRUE(t.ChestShown());
    // Going back hides the chest again, so its visibility is decided for each level built and does
    // not stick once shown.
    jump(4);
    EXPECT_FALSE(t.ChestShown()) << "the introducing level still introduces it";
    jump(9);
    ASSERT_TRUE(t.ChestShown());

    // The charges come from the shipped record, so the test compares against the count before the
    // tap and requires at least one.
    const int charges = t.f.Chest().count;
    ASSERT_GT(charges, 0);
    t.f.game.objects.gameManager->CheckConnectionAndStartGameplay();
    t.f.Run(1.5);
    t.f.TapChest();
    EXPECT_EQ(t.f.Chest().count, charges - 1) << "the chest takes taps";
}

// ---- the rainbow introduction ------------------------------------------------------------------

LevelData RainbowLevel() {
    // After (Yellow, Blue) only the wild spool fits.
    LevelData level = Level({Stand(C::Yellow, C::Blue, {-3, 0, 0}), Stand(C::Pink, C::Purple, {0, 0, 0}, true, true),
                             Stand(C::Red, C::Green, {3, 0, 0})},
                            C::Blue, 1);
    // Pink and Purple do not match the open Yellow either; the stand fits only because it is
    // marked wild, and so counts as no plain match.
    level.rainbowTutorial = true;
    level.hasTextTutorial = true;
    level.levelTutorialText = "A rainbow spool fits any colour!";
    return level;
}

TEST(TutorialRainbow, FiresWhenOnlyTheWildSpoolFitsAndClosesWhenItIsPicked) {
    Tutorial t;
    t.Play(RainbowLevel());
    EXPECT_FALSE(t.Manager().IsTextShown());
    t.f.Tap(t.f.StandAt(0));
    t.f.Run(KnitTime);
    // Stored on firing, before the wild spool is picked, just as with the chest.
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealRainbowKey), 1);
    ASSERT_TRUE(t.Manager().IsHandShown());
    // The hand goes to the configured position and does not look for the wild stand.
    ExpectNear(t.HandPosition(), RainbowHand, "at the rainbow spool");
    EXPECT_EQ(t.Manager().ShownText(), "A rainbow spool fits any colour!");

    // The first stand has gone: the wild one leads the list now.
    RollerHolder& wild = t.f.StandAt(0);
    ASSERT_TRUE(wild.isWild);
    t.f.Tap(wild);
    EXPECT_TRUE(wild.GetRoller()->GetHasBeenSelectedState());
    EXPECT_FALSE(t.Manager().IsHandShown());
    EXPECT_FALSE(t.Manager().IsTextShown());
}

TEST(TutorialRainbow, FiresOncePerInstallation) {
    Tutorial t;
    t.f.game.services->preferences.SetInt(TutorialCheckManager::RevealRainbowKey, 1);
    t.Play(RainbowLevel());
    t.f.Tap(t.f.StandAt(0));
    t.f.Run(KnitTime);
    // The wild spool is again the only one that fits, so the stored flag alone holds the
    // introduction back.
    EXPECT_FALSE(t.Manager().IsHandShown());
    EXPECT_FALSE(t.Manager().IsTextShown());
}

TEST(TutorialRainbow, AMatchingPlainStandKeepsItBack) {
    Tutorial t;
    LevelData level = RainbowLevel();
    // (Green, Yellow) carries the open Yellow second, so after the first pick the wild spool is no
    // longer the only way on.
    level.rollerHolderDataList.push_back(Stand(C::Green, C::Yellow, {-3, 3, 0}));
    // Three stands plus the added one; the count has to follow the list.
    level.rollerHolderCount = 4;
    t.Play(level);
    t.f.Tap(t.f.StandAt(0));
    t.f.Run(KnitTime);
    EXPECT_FALSE(t.Manager().IsHandShown());
    // Nothing was stored, so the introduction is still unused and can fire in a later level.
    EXPECT_EQ(t.StoredFlag(TutorialCheckManager::RevealRainbowKey), -1);
}

} // namespace
} // namespace sk::testing
