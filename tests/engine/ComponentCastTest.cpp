/*
 * Compares ComponentCast with dynamic_cast on three component classes, one of which holds its
 * component part behind an interface. Three rounds over the same objects let later casts meet
 * whatever the earlier ones remembered.
 */
#include "engine/core/ComponentCast.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace sk::engine;

namespace {

// Not a Component, so getting here from a Component* is a sideways cast that has to shift the
// pointer.
struct Named {
    virtual ~Named() = default;
    int tag = 7;
};
struct Plain : Component {};
struct Derived : Plain {};
// The interface comes first, so its part sits before the component part.
struct WithInterface : Named, Component {};

// Remembered casts give what dynamic_cast gives, for every class, repeatedly and in any order.
TEST(ComponentCast, MatchesDynamicCastPerDynamicType) {
    Scene scene;
    GameObject& object = scene.CreateObject("o");
    Component* parts[] = {&object.AddComponent<Plain>(), &object.AddComponent<Derived>(),
                          &object.AddComponent<WithInterface>()};
    for (int round = 0; round < 3; ++round) {
        for (Component* c : parts) {
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast<Named>(c), dynamic_cast<Named*>(c));
            EXPECT_EQ(ComponentCast<WithInterface>(static_cast<const Component*>(c)), dynamic_cast<const WithInterface*>(c));
        }
    }
    ASSERT_NE(ComponentCast<Named>(parts[2]), nullptr);
    // Reads through the cast pointer, which works only when it was moved to the Named part.
    EXPECT_EQ(ComponentCast<Named>(parts[2])->tag, 7);
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
    std::vector<Plain*> plains;
    object.GetComponents(plains);
    // Derived counts as a Plain, WithInterface does not, hence two of the three.
    EXPECT_EQ(plains.size(), 2u);
    EXPECT_EQ(object.GetComponent<Named>(), dynamic_cast<Named*>(parts[2]));
}

} // namespace
