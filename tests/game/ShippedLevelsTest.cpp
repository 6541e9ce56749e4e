/*
 * Holds the shipped level list to its design rules in rising order of cost: plain checks on the
 * records, solver verdicts, lines replayed in the headless game, and at last the real menu scene.
 * The solver reports are worked out on first use and shared by the tests, which pair them with the
 * records by index. Computing them starts headless games, so a test that needs both fetches the
 * reports before it starts a game of its own. Geometry helpers turn world boxes into corners,
 * sight lines and screen rects for the tests that judge what the player sees.
 */
#include "levels/LevelCatalog.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelCheck.h"
#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/solver/LevelSolver.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "screens/ScreenRoot.h"

#include "ShippedTuning.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace sk {
namespace {

// Records from this index on are drawn at random once the list has been played.
constexpr std::size_t RandomFrom = 6;
// A camera at height c frames y from c - 3 to c + 12.
constexpr float ViewTop = 12.0f;

using testing::ShippedTuning;

const std::vector<LevelData>& Levels() { return ShippedTuning().data.levels.Levels(); }
// Relies on the file list and the record list sharing one order; at() throws on an index past the
// end instead of naming a wrong file.
std::string Name(std::size_t i) { return std::filesystem::path(ShippedTuning().data.levels.Files().at(i)).filename().string(); }

bool Tutorial(const LevelData& level) {
    return level.hasFingerTutorial || level.hasTextTutorial || level.revealSpawner || level.rainbowTutorial;
}

// The solver's report of every shipped level, worked out once.
const std::vector<SolverReport>& Reports() {
    // A function-local static, so the first caller pays for the solving and later tests reuse the
    // result. No other headless game may be alive during that first call.
    static const std::vector<SolverReport> reports = [] {
        std::vector<SolverReport> out;
        LevelSolver::Options options;
        options.playouts = 400;
        for (const LevelData& level : Levels()) {
            HeadlessLevel game(ShippedTuning(), level);
            // A fatal ASSERT needs a function returning void, and this lambda returns the reports,
            // so a failed start is recorded with EXPECT.
            EXPECT_TRUE(game.Start()) << game.Error();
            LevelModel model(game);
            // One report is pushed per level, failed start or not, which keeps Reports()[i] in
            // step with Levels()[i].
            out.push_back(LevelSolver(model).Solve(options));
        }
        return out;
    }();
    return reports;
}

TEST(ShippedLevelsTest, ThirtyLevelsPassTheLevelCheck) {
    // Fatal, since the tutorial test's fixed indices and the block averages count on a list of
    // this length: 30 records leave 24 from RandomFrom on, four blocks of six.
    ASSERT_GE(Levels().size(), 30u);
    auto rules = LevelCheckRules::Load("data/levels/level_check.json");
    ASSERT_TRUE(rules.Ok());
    // Each problem becomes its own failure, so a single run lists them all.
    for (const DataError& problem : ShippedTuning().data.levels.CheckLevels(rules.Value())) ADD_FAILURE() << problem.ToString();
}

TEST(ShippedLevelsTest, TutorialsComeFirstAndTheChestOnlyOnceIntroduced) {
    const auto& levels = Levels();
    for (std::size_t i : {0u, 1u}) {
        EXPECT_TRUE(levels[i].hasFingerTutorial && levels[i].hasTextTutorial) << Name(i);
        EXPECT_FALSE(levels[i].levelTutorialText.empty()) << Name(i);
        EXPECT_FALSE(levels[i].rollerHoldersToShowPositions.empty()) << Name(i);
        EXPECT_GE(levels[i].fingerShowAmount, 1) << Name(i);
    }
    const auto chest = std::find_if(levels.begin(), levels.end(), [](const LevelData& l) { return l.revealSpawner; });
    const auto rainbow = std::find_if(levels.begin(), levels.end(), [](const LevelData& l) { return l.rainbowTutorial; });
    ASSERT_NE(chest, levels.end());
    ASSERT_NE(rainbow, levels.end());
    // The index is zero-based, so the introduction must be among records 0 to 5, the ones played
    // in order before the random draw begins.
    EXPECT_LT(static_cast<std::size_t>(chest - levels.begin()), RandomFrom);
    EXPECT_LT(static_cast<std::size_t>(rainbow - levels.begin()), RandomFrom);
    EXPECT_TRUE(std::any_of(rainbow->rollerHolderDataList.begin(), rainbow->rollerHolderDataList.end(),
                            [](const RollerHolderData& s) { return s.isWild; }));
    // Until its introduction the chest may be hidden: a charge there would leave a stuck
    // player with neither a loss nor a way on.
    for (auto it = levels.begin(); it != chest; ++it)
        EXPECT_EQ(it->spawnNewRollerCount, 0) << Name(static_cast<std::size_t>(it - levels.begin()));
    // A tutorial in the random pool would come round again to players who have already had it.
    for (std::size_t i = RandomFrom; i < levels.size(); ++i) EXPECT_FALSE(Tutorial(levels[i])) << Name(i);
}

TEST(ShippedLevelsTest, AtLeastFourLevelsDescendThroughFloors) {
    int tall = 0;
    for (const LevelData& level : Levels()) {
        // The size test also guards the [0] below and asks for a second camera height to descend
        // to.
        if (!level.hasMultiplerFloors || level.cameraMoveDataList.size() < 2) continue;
        // The lower edge of the opening view: with the first camera at 0 it is -3, so a stand at
        // -15 can be reached only by descending.
        const float firstView = level.cameraMoveDataList[0].cameraPosY - 3.0f;
        const bool below = std::any_of(level.rollerHolderDataList.begin(), level.rollerHolderDataList.end(),
                                       [&](const RollerHolderData& s) { return s.position.y < firstView; });
        if (below) ++tall;
    }
    EXPECT_GE(tall, 4);
}

// Which camera entry shows a stand: the first whose view holds its height.
int FloorOf(const LevelData& level, float y) {
    // Both edges are inclusive and the first match wins. With cameras at 0 and -15 the views are
    // -3 to 12 and -18 to -3, so a stand at exactly -3 belongs to floor 0. A height in no view
    // gives -1.
    for (std::size_t k = 0; k < level.cameraMoveDataList.size(); ++k) {
        const float c = level.cameraMoveDataList[k].cameraPosY;
        if (y >= c - 3.0f && y <= c + ViewTop) return static_cast<int>(k);
    }
    return -1;
}

TEST(ShippedLevelsTest, EveryLevelReadsClearly) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        SCOPED_TRACE(Name(i));
        const LevelData& record = Levels()[i];
        HeadlessLevel game(ShippedTuning(), record);
        ASSERT_TRUE(game.Start()) << game.Error();
        // A spool starts free exactly when nothing lies above it, and is sleeved when covered.
        for (int s = 0; s < game.StandCount(); ++s) {
            const RollerHolder& stand = *game.Stand(s);
            // The cast runs against the colliders of the started level, so the record's hand-set
            // flag is compared with the real geometry.
            const bool covered = stand.GetBoxDebug()->CastUp(nullptr);
            // Stand s of the game is taken to be entry s of the record; the masks below number
            // their bits the same way.
            const RollerHolderData& data = record.rollerHolderDataList[static_cast<std::size_t>(s)];
            EXPECT_EQ(data.enableToPick, !covered) << "stand " << s;
            EXPECT_EQ(stand.GetRoller()->SleeveShown(), covered) << "stand " << s;
        }
        // With the floors above cleared, every spool of a floor is seen, and every free one
        // can be tapped, from that floor's camera.
        LevelModel model(game);
        for (int k = 0; k < static_cast<int>(record.cameraMoveDataList.size()); ++k) {
            // Bit s stands for stand s, so a level can have at most 64 stands here.
            std::uint64_t remaining = 0;
            std::uint64_t floor = 0;
            for (int s = 0; s < game.StandCount(); ++s) {
                const int at = FloorOf(record, record.rollerHolderDataList[static_cast<std::size_t>(s)].position.y);
                EXPECT_GE(at, 0) << "stand " << s << " is below every camera";
                // Stands of this floor and of those below it remain, while the floors above count
                // as cleared. A stand with no floor (-1) enters neither mask, having already
                // failed the check above.
                if (at >= k) remaining |= std::uint64_t{1} << s;
                if (at == k) floor |= std::uint64_t{1} << s;
            }
            const LevelModel::View& view = model.ViewAt(remaining, k);
            // Masking with the floor first lets spools of other floors be in view without failing
            // the test.
            EXPECT_EQ(view.visible & floor, floor) << "camera " << k;
            // Covered spools are exempt because both sides are cut down to the free ones. With
            // floor 0b110, free 0b010 and tappable 0b011 both sides are 0b010 and the check
            // passes.
            EXPECT_EQ(view.tappable & view.free & floor, view.free & floor) << "camera " << k;
        }
    }
}

TEST(ShippedLevelsTest, EveryLevelIsProvenWinnableAndLaterLevelsAreHarder) {
    const auto& reports = Reports();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(Name(i));
        EXPECT_TRUE(reports[i].complete);
        EXPECT_TRUE(reports[i].winnableWithChest);
        // Only the chest's introduction asks for it.
        if (!Levels()[i].revealSpawner) {
            // The chest's introduction is exempt here, but it must still pass the with-chest check
            // above.
            EXPECT_TRUE(reports[i].winnableWithoutChest);
        }
        if (i >= RandomFrom) {
            // Replayed at random: choices matter, yet random play still often wins.
            EXPECT_LT(reports[i].Forgiveness(), 0.97);
            EXPECT_GT(reports[i].Forgiveness(), 0.15);
            EXPECT_GT(reports[i].deadEnds, 0u);
        }
    }
    // Forgiveness falls from block to block of six, breathers within a block allowed.
    std::vector<double> blocks;
    // Only full blocks count: 30 reports give blocks starting at 6, 12, 18 and 24, and a shorter
    // remainder at the end is left out of the averages.
    for (std::size_t from = RandomFrom; from + 6 <= reports.size(); from += 6) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + 6; ++i) sum += reports[i].Forgiveness();
        blocks.push_back(sum / 6.0);
    }
    ASSERT_GE(blocks.size(), 3u);
    // Strictly lower than the block before, so two equal averages fail as well.
    for (std::size_t b = 1; b < blocks.size(); ++b) EXPECT_LT(blocks[b], blocks[b - 1]) << "block " << b;
}

TEST(ShippedLevelsTest, HandPointsAtAFirstSpoolThatFits) {
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(Name(i));
        const LevelData& record = Levels()[i];
        HeadlessLevel game(ShippedTuning(), record);
        ASSERT_TRUE(game.Start()) << game.Error();
        LevelModel model(game);
        // The first shown position is where the hand starts; at() throws if the record has none.
        const glm::vec3 hand = record.rollerHoldersToShowPositions.at(0);
        bool fits = false;
        // Exact comparison of positions works because the hand and the stand are both read from
        // the same record. The chest's move has a negative stand and is skipped. If the pointed
        // stand is not among the opening moves, fits stays false and the test fails.
        for (const SolverStep& step : model.Moves(model.Start()))
            if (step.stand >= 0 && record.rollerHolderDataList[static_cast<std::size_t>(step.stand)].position == hand)
                fits = step.outcome != MoveOutcome::Lost;
        EXPECT_TRUE(fits);
    }
}

TEST(ShippedLevelsTest, WinningLinesWinInTheGame) {
    // The chest's introduction, the rainbow spool, two floors and three floors.
    const auto& reports = Reports();  // before any game: only one exists at a time
    // Looks levels up by file name, so reordering the list does not change which ones are
    // replayed.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < Levels().size(); ++i) index[Name(i)] = i;
    for (const char* name : {"Level4.json", "Level6.json", "Level10.json", "Level30.json"}) {
        SCOPED_TRACE(name);
        // Must come before index[name], which would insert a missing name with the value 0 and
        // quietly replay the first level.
        ASSERT_TRUE(index.count(name));
        const std::size_t i = index[name];
        HeadlessLevel game(ShippedTuning(), Levels()[i]);
        ASSERT_TRUE(game.Start()) << game.Error();
        const HeadlessLevel::LineResult played = game.PlayLine(reports[i].winningLine);
        // Checked beside the end state so that a line which could not be played as written shows
        // its reason.
        EXPECT_EQ(played.problem, "");
        EXPECT_EQ(played.state, GameState::FinishSuccess);
    }
}

// The eight corners of a box.
std::array<glm::vec3, 8> Corners(const engine::Aabb& box) {
    std::array<glm::vec3, 8> out{};
    // The low three bits of i choose max or min for x, y and z. For i = 5 (binary 101) the corner
    // is max x, min y, max z.
    for (int i = 0; i < 8; ++i)
        out[static_cast<std::size_t>(i)] = {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                            i & 4 ? box.max.z : box.min.z};
    return out;
}

// Empty when every corner of the box is inside the main camera's view with nothing between;
// else what is wrong with the first corner that is not.
std::string SeenClearly(engine::Scene& scene, const engine::Aabb& box) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return "no camera";
    const glm::vec3 eye = camera->transform().Position();
    for (const glm::vec3& corner : Corners(box)) {
        const std::string at = " (corner at y " + std::to_string(corner.y) + ")";
        const glm::vec3 viewport = camera->WorldToViewportPoint(corner);
        // The depth test is needed as well as the 0 to 1 range, since a point behind the camera
        // can still project into that range.
        if (viewport.z <= 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
            return "out of view" + at;
        engine::RaycastHit hit;
        const float distance = glm::length(corner - eye);
        // The ray stops 0.01 short of the corner, so a surface that merely touches the corner does
        // not count as standing in front of it.
        if (scene.physics().Raycast(eye, corner - eye, distance - 0.01f, engine::Physics::kDefaultRaycastLayers, &hit))
            return "behind " + hit.collider->gameObject().Name() + at;
    }
    return {};
}

// The stitches of the panel's two highest rows: the newest one and, while it is only begun,
// the one under it.
std::vector<const Knit*> NewestStitches(const KnitPlacementManager& grid) {
    std::vector<const Knit*> stitches;
    const engine::Transform* panel = grid.GetKnitPlacementTransform();
    if (!panel) return stitches;
    // Starts at the lowest float so that panels at negative heights work too; children without a
    // Knit are passed over in both loops.
    float top = std::numeric_limits<float>::lowest();
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->GetChild(i)->gameObject().GetComponent<Knit>()) top = std::max(top, panel->GetChild(i)->Position().y);
    // One and a half spacings take in the row one spacing down but not the one two down. With a
    // spacing of 0.2 and the top at 5.0 the limit is 4.7: rows at 5.0 and 4.8 are kept, 4.6 is
    // not.
    const float rows = 1.5f * grid.GetSettings().distanceBetweenKnitsVertical;
    for (int i = 0; i < panel->childCount(); ++i) {
        const Knit* knit = panel->GetChild(i)->gameObject().GetComponent<Knit>();
        if (knit && panel->GetChild(i)->Position().y >= top - rows) stitches.push_back(knit);
    }
    return stitches;
}

TEST(ShippedLevelsTest, OnEveryFloorTheNewestRowsAndTheKnittingSpotAreSeenClearOfTheShelves) {
    const auto& reports = Reports();
    const PuzzleLook& look = ShippedTuning().data.look;
    int descents = 0;
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        if (!Levels()[i].hasMultiplerFloors) continue;
        SCOPED_TRACE(Name(i));
        HeadlessLevel game(ShippedTuning(), Levels()[i]);
        ASSERT_TRUE(game.Start()) << game.Error();
        const engine::Transform* rig = game.Objects().cameraRig;
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(game.Objects().knitPlacementManager, nullptr);
        const engine::Transform* spot = game.Objects().rollerManager->rollerMoveTarget;
        ASSERT_NE(spot, nullptr);
        // Checked on the first floor, then once after each descent.
        float checkedHeight = std::nanf("");
        // An ASSERT in here leaves just the lambda, so the replay goes on after a failed look.
        auto check = [&] {
            const float height = rig->Position().y;
            // An unchanged rig height means the same floor as last time, so moves that do not
            // lower the camera cost no further ray casts.
            if (height == checkedHeight) return;
            if (!std::isnan(checkedHeight)) ++descents;
            checkedHeight = height;
            SCOPED_TRACE("camera height " + std::to_string(height));
            const std::vector<const Knit*> stitches = NewestStitches(*game.Objects().knitPlacementManager);
            ASSERT_FALSE(stitches.empty());
            for (const Knit* knit : stitches) {
                const auto* renderer = knit->gameObject().GetComponent<engine::MeshRenderer>();
                ASSERT_NE(renderer, nullptr);
                EXPECT_EQ(SeenClearly(game.Scene(), renderer->WorldAabb()), "") << "a stitch of the newest rows";
            }
            // The spool that knits there, lying along x.
            const glm::vec3 half{look.spoolLength * 0.5f, look.spoolRadius, look.spoolRadius};
            engine::Aabb spool;
            spool.Encapsulate(spot->Position() - half);
            spool.Encapsulate(spot->Position() + half);
            EXPECT_EQ(SeenClearly(game.Scene(), spool), "") << "the knitting spool";
        };
        check();
        for (const int move : reports[i].winningLine) {
            if (game.LevelHasEnded()) break;
            // Negative entries of a winning line stand for the chest, the others are stand
            // indices.
            if (move < 0) game.TapChest();
            else game.TapStand(move);
            // Settling comes before the look, so the rig height and the newest stitches are read
            // once the move has played out.
            ASSERT_TRUE(game.Settle());
            if (!game.LevelHasEnded()) check();
        }
    }
    // Guards against a vacuous pass: without descents the checks above would have looked at first
    // floors alone.
    EXPECT_GE(descents, 4) << "the tall levels' winning lines pass their floors";
}

// The menu's screen rect of a layout element, in pixels.
engine::UiRect ScreenRect(const ScreenRoot& root, const char* name) {
    engine::GameObject* object = root.FindElement(name);
    EXPECT_NE(object, nullptr) << name;
    // The failure is already recorded; returning an empty rect avoids following the null pointer.
    if (!object) return {};
    return object->GetComponent<engine::RectTransform>()->ScreenBounds();
}

// The screen rect (pixels) of a world box seen by the main camera.
engine::UiRect ProjectedRect(engine::Scene& scene, const engine::Aabb& box) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    // The bounds start inverted, so the first corner sets both. The result is the upright rect
    // around the eight projected corners, which can be larger than the shape itself.
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : Corners(box)) {
        const glm::vec2 p = glm::vec2(camera->WorldToScreenPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // Strict comparisons, so rects that only share an edge do not overlap: one spanning x 0 to 10
    // and one starting at 10 are apart.
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST(ShippedLevelsTest, InTheMenuThePanelClearsTheTopBarsAndTheCalloutClearsTheSpools) {
    for (std::size_t i = 0; i < Levels().size(); ++i) {
        SCOPED_TRACE(Name(i));
        testing::GameFixture game;
        // Set before the menu is built, so that the layout and the projected boxes are measured on
        // the same 540 by 960 portrait screen.
        game.scene->input().SetScreen(540, 960, 160.0f);
        // The saved level number counts from 1, so record 0 is stored as 1.
        game.services->preferences.SetInt(LevelSaveData::Level, static_cast<int>(i) + 1);
        game.BuildToMenu();
        game.RunFor(1.0);  // the menu's panels settle
        // Confirms by its stand count that the menu shows the intended record before anything is
        // measured.
        ASSERT_EQ(game.objects.rollerManager->rollerHolderList.size(), Levels()[i].rollerHolderDataList.size());
        const ScreenRoot* root = game.scene->FindObjectOfType<ScreenRoot>(true);
        ASSERT_NE(root, nullptr);
        // Screen y grows upwards, so min.y is a bar's bottom edge, and the lower of the two
        // bottoms is the limit for what lies beneath.
        const float barsBottom = std::min(ScreenRect(*root, "StatusBar").min.y, ScreenRect(*root, "MenuPanel").min.y);
        const engine::UiRect callout = ScreenRect(*root, "TapToStart.callout");
        // An inactive callout would make the overlap check below meaningless.
        ASSERT_TRUE(root->FindElement("TapToStart.callout")->ActiveInHierarchy());

        std::vector<Knit*> stitches;
        game.scene->FindObjectsOfType(stitches);
        ASSERT_FALSE(stitches.empty());
        float panelTop = std::numeric_limits<float>::lowest();
        for (const Knit* knit : stitches) {
            const engine::UiRect r =
                ProjectedRect(*game.scene, knit->gameObject().GetComponent<engine::MeshRenderer>()->WorldAabb());
            panelTop = std::max(panelTop, r.Max().y);
        }
        EXPECT_LT(panelTop, barsBottom) << "the panel reaches under the status bar";
        for (const RollerHolder* stand : game.objects.rollerManager->rollerHolderList) {
            const engine::UiRect r = ProjectedRect(*game.scene, stand->GetRoller()->GetSpoolMeshRenderer()->WorldAabb());
            EXPECT_FALSE(Overlap(r, callout)) << "\"Tap to start\" covers the spool at "
                                              << stand->GetTransform().Position().x << ", "
                                              << stand->GetTransform().Position().y;
            EXPECT_LT(r.Max().y, barsBottom) << "a spool reaches under the status bar";
        }
    }
}

} // namespace
} // namespace sk
