#include "puzzle/KnitPlacementManager.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitAnimation.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/KnitPool.h"
#include "puzzle/Palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

using engine::GameObject;
using engine::Scene;

const engine::PropertyId kColorA{"_ColorA"};
const engine::PropertyId kShadow{"_ColorShadow01"};

// A grid at manager height 10 with its origin 2 units above and 1 unit left of it, a moving
// parent beside the origin, a stitch pool and a level record; the roller manager's part of
// the chain is recorded.
class KnitGridTest : public ::testing::Test {
protected:
    static constexpr float kH = 0.5f;
    static constexpr float kV = 0.4f;

    void SetUp() override
    {
        for (int c = 0; c < ColorTypesSize; ++c) {
            const auto color = static_cast<ColorTypes>(c);
            palette.colorDictionary[color] = {0.1f * static_cast<float>(c), 0.5f, 0.5f, 1.0f};
            palette.colorShadowDictionary[color] = {0.05f * static_cast<float>(c), 0.2f, 0.2f, 1.0f};
        }
        level.levelStartingColorType = ColorTypes::Green;

        scene.BuildBatch([&] {
            GameObject& poolObject = scene.CreateObject("KnitPool");
            pool = &poolObject.AddComponent<KnitPool>();
            pool->poolSize = 20;
            pool->poolObject.name = "Knit";
            pool->poolObject.With<engine::MeshRenderer>([this](engine::MeshRenderer& r) {
                r.SetSharedMaterial(stitchMaterial);
            });
            pool->poolObject.With<KnitAnimation>();
            pool->poolObject.With<Knit>();

            GameObject& root = scene.CreateObject("KnitGrid");
            root.transform().SetPosition({0.0f, 10.0f, 0.0f});
            KnitPlacementManager::Settings settings;
            settings.column = 10;
            settings.distanceBetweenKnitsHorizontal = kH;
            settings.distanceBetweenKnitsVertical = kV;
            grid = &root.AddComponent<KnitPlacementManager>(settings);
            GameObject& origin = scene.CreateObject("Origin", &root.transform());
            origin.transform().SetLocalPosition({-1.0f, 2.0f, 0.5f});
            grid->SetOffsetTransform(&origin.transform());

            GameObject& parentObject = scene.CreateObject("KnitParent", &root.transform());
            KnitPlacementParent::Settings parentSettings;
            parentSettings.moveDownDuration = 0.2f;
            parentSettings.moveDownTime = 0.5f;
            parent = &parentObject.AddComponent<KnitPlacementParent>(parentSettings);
            parent->knitPlacementManager = grid;
            grid->knitPlacementParent = parent;

            grid->links.getKnitFromPool = [this](const glm::vec3& p) { return pool->GetObjectFromPool(p); };
            grid->links.sendToKnitPool = [this](Knit* k) {
                k->SetDefaultMaterial();
                pool->SendToPool(k, true);
            };
            grid->links.levelData = [this] { return &level; };
            grid->links.setLastColorType = [this](ColorTypes c) { chainColors.push_back(c); };
            grid->links.clearIsEmpty = [this] { ++isEmptyCleared; };
            grid->links.palette = &palette;
        });
    }

    void TearDown() override
    {
        scene.Clear();
    }

    // The knit grid's part of a level load, in the gameplay controller's order.
    void LoadLevel()
    {
        parent->LoadEvents();
        grid->LoadEvents();
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f) scene.Step(0.02f);
    }

    std::vector<Knit*> Stitches() const
    {
        std::vector<Knit*> out;
        engine::Transform& p = parent->GetTransform();
        for (int i = 0; i < p.childCount(); ++i)
            if (Knit* k = p.GetChild(i)->gameObject().GetComponent<Knit>()) out.push_back(k);
        return out;
    }

    Knit* Lay()
    {
        Knit* knit = nullptr;
        parent->SpawnKnitsAtStart(knit);
        return knit;
    }

    Scene scene;
    std::shared_ptr<engine::Material> stitchMaterial = std::make_shared<engine::Material>("YarnSingle");
    Palette palette;
    LevelData level;
    KnitPool* pool = nullptr;
    KnitPlacementManager* grid = nullptr;
    KnitPlacementParent* parent = nullptr;
    std::vector<ColorTypes> chainColors;
    int isEmptyCleared = 0;
};

TEST_F(KnitGridTest, PlacesFillRowsLeftToRightFromTheOrigin)
{
    struct Case {
        int index;
        int column;
        int row;
    };
    // Without a slide, row r sits r * v above the origin.
    for (const Case c : {Case{0, 0, 0}, Case{9, 9, 0}, Case{10, 0, 1}, Case{23, 3, 2}, Case{85, 5, 8}}) {
        grid->SetCurrentIndex(c.index);
        grid->previousRow = c.row;  // no slide
        const glm::vec3 p = grid->GetKnitPositionByIndex();
        EXPECT_FLOAT_EQ(p.x, -1.0f + kH * static_cast<float>(c.column)) << c.index;
        EXPECT_FLOAT_EQ(p.y, 12.0f + kV * static_cast<float>(c.row)) << c.index;
        EXPECT_FLOAT_EQ(p.z, 0.5f) << c.index;
    }
}

TEST_F(KnitGridTest, FirstStitchOfANewRowSlidesTheParentOneRow)
{
    for (int i = 0; i < 10; ++i) Lay();
    EXPECT_FALSE(parent->IsSliding());
    EXPECT_EQ(grid->previousRow, 0);

    Knit* first = Lay();  // place 10, row 1: targets manager y - 0 * v
    EXPECT_EQ(grid->previousRow, 1);
    Run(0.3f);
    EXPECT_NEAR(parent->GetTransform().Position().y, 10.0f, 1e-4f);

    for (int i = 0; i < 9; ++i) Lay();
    Lay();  // place 20, row 2: targets manager y - 1 * v
    Run(0.3f);
    EXPECT_NEAR(parent->GetTransform().Position().y, 10.0f - kV, 1e-4f);
    // The row-1 stitch followed the parent: it rests one row below where it was laid.
    EXPECT_NEAR(first->GetPosition().y, 12.0f + kV - kV, 1e-4f);
}

TEST_F(KnitGridTest, ASecondSlideReplacesTheRunningOne)
{
    grid->SetCurrentIndex(10);
    grid->GetKnitPositionByIndex();  // slide to 10 - 0 * v
    scene.Step(0.05f);
    grid->SetCurrentIndex(30);
    grid->GetKnitPositionByIndex();  // slide to 10 - 1 * v, the first one killed
    EXPECT_TRUE(parent->IsSliding());
    Run(0.4f);
    EXPECT_NEAR(parent->GetTransform().Position().y, 10.0f - kV, 1e-4f);
    EXPECT_FALSE(parent->IsSliding());
}

TEST_F(KnitGridTest, ASlideEndsOnTheGridWhileTheGridMoves)
{
    // The grid follows the camera: a level load shifts it at once just after the start
    // stitches began their slide, and a descent glides it while a spool knits.
    engine::Transform& gridTransform = grid->transform();
    for (int i = 0; i < 11; ++i) Lay();  // row 1: slides to the grid's height
    scene.Step(0.05f);
    gridTransform.SetPosition(gridTransform.Position() + glm::vec3(0.0f, 15.0f, 0.0f));
    for (int i = 0; i < 5; ++i) {
        scene.Step(0.02f);
        gridTransform.SetPosition(gridTransform.Position() - glm::vec3(0.0f, 1.0f, 0.0f));
    }
    Run(0.3f);
    EXPECT_FALSE(parent->IsSliding());
    EXPECT_NEAR(parent->GetTransform().Position().y, gridTransform.Position().y, 1e-4f);
    EXPECT_NEAR(parent->GetTransform().Position().y, 20.0f, 1e-4f);
}

TEST_F(KnitGridTest, LevelLoadLaysTheStartStitchesInTheStartingColour)
{
    LoadLevel();
    Run(1.0f);

    ASSERT_EQ(Stitches().size(), 85u);
    EXPECT_EQ(grid->CurrentIndex(), 85);
    ASSERT_EQ(chainColors.size(), 1u);
    EXPECT_EQ(chainColors[0], ColorTypes::Green);
    EXPECT_EQ(isEmptyCleared, 1);
    for (Knit* k : Stitches()) {
        EXPECT_EQ(k->OwnMaterial().GetColor(kColorA), palette.GetColorByColorType(ColorTypes::Green));
        EXPECT_EQ(k->OwnMaterial().GetColor(kShadow), palette.GetColorShadowByColorType(ColorTypes::Green));
        EXPECT_EQ(k->Renderer()->SharedMaterial(), &k->OwnMaterial());
    }
    // The first knitted stitch takes place 85: sixth place of row 8, resting one row above
    // the origin once the row-8 slide is done.
    const glm::vec3 next = grid->GetKnitPositionByIndex();
    EXPECT_FLOAT_EQ(next.x, -1.0f + 5.0f * kH);
    EXPECT_NEAR(next.y, 12.0f + kV, 1e-4f);
}

TEST_F(KnitGridTest, ASecondLevelLoadReturnsTheOldPanelFirst)
{
    LoadLevel();
    Run(0.5f);
    level.levelStartingColorType = ColorTypes::Red;
    LoadLevel();
    Run(0.5f);

    const std::vector<Knit*> stitches = Stitches();
    EXPECT_EQ(stitches.size(), 85u);
    EXPECT_EQ(grid->CurrentIndex(), 85);
    for (Knit* k : stitches)
        EXPECT_EQ(k->OwnMaterial().GetColor(kColorA), palette.GetColorByColorType(ColorTypes::Red));
    // The old stitches were reused: no stitch was made beyond the first panel's 85.
    std::vector<Knit*> all;
    scene.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 85u);
    EXPECT_EQ(pool->SpareCount(), 0);
}

TEST_F(KnitGridTest, ChestReleaseDropsThePanelAndReturnsEveryStitch)
{
    LoadLevel();
    Run(0.5f);
    const float before = parent->GetTransform().Position().y;

    scene.events().Raise(events::SpawnRollerEvent{});
    grid->SpawnRollerEvents();
    scene.Step(0.1f);
    Knit* during = Lay();  // laid while the drop runs: joins the falling panel
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(during->transform().Parent(), &parent->GetTransform());
    EXPECT_LT(parent->GetTransform().Position().y, before);

    Run(0.6f);
    EXPECT_TRUE(Stitches().empty());
    EXPECT_FALSE(during->gameObject().ActiveSelf());
    EXPECT_EQ(pool->SpareCount(), 86);
    EXPECT_EQ(parent->GetTransform().LocalPosition(), glm::vec3(0.0f));  // where it was created
    EXPECT_EQ(grid->CurrentIndex(), 1);  // the chest reset the cursor before the stitch above
}

TEST_F(KnitGridTest, ARainbowStitchGetsItsOwnMaterialBackFromThePool)
{
    auto rainbow = std::make_shared<engine::Material>("Rainbow");
    Knit* knit = Lay();
    knit->SetMaterialColor({1, 0, 0, 1}, {0.5f, 0, 0, 1});
    knit->SetMaterial(rainbow);
    EXPECT_EQ(knit->Renderer()->SharedMaterial(), rainbow.get());

    parent->ResetPosition();
    Knit* again = Lay();
    ASSERT_EQ(again, knit);  // last in, first out
    EXPECT_EQ(again->Renderer()->SharedMaterial(), &again->OwnMaterial());
    EXPECT_EQ(again->OwnMaterial().GetColor(kColorA), glm::vec4(1, 0, 0, 1));
}

TEST_F(KnitGridTest, EachStitchHasItsOwnMaterial)
{
    Knit* a = Lay();
    Knit* b = Lay();
    a->SetMaterialColor({1, 0, 0, 1}, {0.5f, 0, 0, 1});
    b->SetMaterialColor({0, 0, 1, 1}, {0, 0, 0.5f, 1});
    EXPECT_EQ(a->OwnMaterial().GetColor(kColorA), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->OwnMaterial().GetColor(kColorA), glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(stitchMaterial->HasColor(kColorA));
}

TEST_F(KnitGridTest, LastSpawnedHeightAddsTheOffset)
{
    Knit* k = Lay();
    grid->SetLastSpawnedKnitObject(k);
    EXPECT_FLOAT_EQ(grid->GetLastSpawnedKnitObjectYPos(), k->GetPosition().y + grid->GetSettings().offsetYBetweenKnitObjects);
}

TEST_F(KnitGridTest, TheStitchPopEndsAtFullSize)
{
    Knit* k = Lay();
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        scene.Step(0.01f);
        peak = std::max(peak, k->transform().LocalScale().x);
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_FLOAT_EQ(k->transform().LocalScale().x, 1.0f);
}

TEST_F(KnitGridTest, PlaceKnitKeepsPoolIndexPlaceAndThreadInStep)
{
    auto& thread = scene.CreateObject("Thread").AddComponent<CylinderBetweenPoints>();
    engine::Transform* const untouched = &scene.CreateObject("Elsewhere").transform();
    thread.endPoint = untouched;

    Knit* start = Lay();  // start stitches leave the thread alone
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(thread.endPoint, untouched);

    const int spares = pool->SpareCount();
    ASSERT_GE(spares, 12);
    for (int i = 1; i <= 12; ++i) {  // runs into the second row, so one slide starts midway
        const glm::vec3 expected = grid->GetKnitPositionByIndex();
        Knit* knit = grid->PlaceKnit(true);
        ASSERT_NE(knit, nullptr) << i;
        EXPECT_EQ(grid->CurrentIndex(), i + 1);
        EXPECT_EQ(knit->transform().Parent(), &parent->GetTransform());
        EXPECT_NEAR(knit->GetPosition().x, expected.x, 1e-5f) << i;
        EXPECT_NEAR(knit->GetPosition().y, expected.y, 1e-5f) << i;
        EXPECT_EQ(thread.endPoint, &knit->transform());
    }
    EXPECT_EQ(Stitches().size(), 13u);
    EXPECT_EQ(pool->SpareCount(), spares - 12);

    // No stitch to be had: the index, the panel and the thread stay as they were.
    Knit* last = Stitches().back();
    grid->links.getKnitFromPool = [](const glm::vec3&) -> Knit* { return nullptr; };
    EXPECT_EQ(grid->PlaceKnit(true), nullptr);
    EXPECT_EQ(grid->CurrentIndex(), 13);
    EXPECT_EQ(Stitches().size(), 13u);
    EXPECT_EQ(thread.endPoint, &last->transform());
}

} // namespace
} // namespace sk
