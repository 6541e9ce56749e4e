/*
 * Checks two rules of the level record: how hand positions are baked from the callables that
 * supply them, and which fields count when two records are compared.
 */
#include "levels/LevelData.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(LevelData, BakesHandPositionsFromTheReferencedStandsInOrder) {
    LevelData level;
    glm::vec3 moving(1.0f, 2.0f, 3.0f);
    level.rollerHoldersToShowPositions = {glm::vec3(9.0f)};
    level.rollerHoldersToShow = {[] { return glm::vec3(-3.0f, 6.0f, 0.0f); }, [&moving] { return moving; }};
    // The change comes after the callable was stored but before the bake. Expecting (4, 5, 6)
    // below proves that the position is read during the bake and not when the reference is added.
    moving = glm::vec3(4.0f, 5.0f, 6.0f);

    level.SetRollerHoldersToShowPosition();

    // A size of two shows that the old entry (9, 9, 9) was replaced and not kept in front.
    ASSERT_EQ(level.rollerHoldersToShowPositions.size(), 2u);
    EXPECT_EQ(level.rollerHoldersToShowPositions[0], glm::vec3(-3.0f, 6.0f, 0.0f));
    EXPECT_EQ(level.rollerHoldersToShowPositions[1], glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST(LevelData, BakingWithoutReferencesEmptiesThePositions) {
    LevelData level;
    level.rollerHoldersToShowPositions = {glm::vec3(1.0f)};
    level.SetRollerHoldersToShowPosition();
    EXPECT_TRUE(level.rollerHoldersToShowPositions.empty());
}

TEST(LevelData, EqualityComparesStoredFieldsOnly) {
    LevelData a;
    a.rollerHolderDataList.push_back({ColorTypes::Red, ColorTypes::Blue, glm::vec3(0, 3, 0), true, false, false});
    a.cameraMoveDataList.push_back({-15.0f});
    LevelData b = a;
    // The callables are not stored, so adding one must leave the records equal.
    b.rollerHoldersToShow.push_back([] { return glm::vec3(0.0f); });
    EXPECT_EQ(a, b);

    b = a;
    b.rainbowTutorial = true;
    EXPECT_NE(a, b);
    // Starting from a fresh copy each time makes the next change the only difference.
    b = a;
    b.rollerHolderDataList[0].startWithoutSleeve = true;
    EXPECT_NE(a, b);
    b = a;
    b.cameraMoveDataList[0].cameraPosY = -12.0f;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace sk
