/*
 * Checks that the event hub calls listeners by event type in the order they subscribed, and that a
 * Connection ends its subscription when it goes out of scope, is assigned over or is disconnected.
 * The later part covers components, whose connections last until they are destroyed, alone or with
 * a parent object.
 */
#include "engine/events/EventHub.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk::engine {
namespace {

struct Scored {
    int points = 0;
};
struct Named {
    std::string name;
};

// name followed by the value, e.g. "a3".
std::string Tag(std::string name, int value) {
    name.append(std::to_string(value));
    return name;
}

TEST(EventHubTest, RaisesReachOnlyListenersOfThatTypeInOrder) {
    EventHub hub;
    std::vector<std::string> log;
    // The Connections are kept in locals because dropping one would unsubscribe its listener at
    // once.
    Connection a = hub.Subscribe<Scored>([&](const Scored& e) { log.push_back(Tag("a", e.points)); });
    Connection n = hub.Subscribe<Named>([&](const Named& e) { log.push_back(std::string("n").append(e.name)); });
    Connection b = hub.Subscribe<Scored>([&](const Scored& e) { log.push_back(Tag("b", e.points)); });

    hub.Raise(Scored{3});
    hub.Raise(Named{"x"});
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3", "nx"}));
    EXPECT_EQ(hub.ListenerCount<Scored>(), 2u);
}

TEST(EventHubTest, ConnectionsDisconnectWhenDestroyedMovedOrAfterTheHub) {
    auto hub = std::make_unique<EventHub>();
    int calls = 0;
    {
        Connection scoped = hub->Subscribe<Scored>([&](const Scored&) { ++calls; });
        hub->Raise(Scored{});
    }
    hub->Raise(Scored{});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub->ListenerCount<Scored>(), 0u);

    Connection first = hub->Subscribe<Scored>([&](const Scored&) { ++calls; });
    Connection moved = std::move(first);
    EXPECT_FALSE(first.Connected());
    EXPECT_TRUE(moved.Connected());
    moved = hub->Subscribe<Scored>([&](const Scored&) { calls += 10; });  // the old one drops
    hub->Raise(Scored{});
    // 1 from the scoped listener plus 10 from the new one; the replaced listener would have made
    // it 12.
    EXPECT_EQ(calls, 11);

    hub.reset();
    EXPECT_FALSE(moved.Connected());
    moved.Disconnect();  // the hub is gone: nothing happens
}

TEST(EventHubTest, AListenerMayDisconnectAnotherDuringARaise) {
    EventHub hub;
    std::vector<std::string> log;
    // Declared before first, whose listener captures it by reference and disconnects it while it
    // is still waiting its turn in the same raise.
    Connection second;
    Connection first = hub.Subscribe<Scored>([&](const Scored&) {
        log.push_back("first");
        second.Disconnect();
    });
    second = hub.Subscribe<Scored>([&](const Scored&) { log.push_back("second"); });
    hub.Raise(Scored{});
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

// Holds no Connection of its own: Connect ties the subscription to the component, which ends it on
// destruction, so the captured this is not called afterwards.
struct Counter : Component {
    explicit Counter(int& sink) : received(&sink) {}
    int* received;
    void Awake() override {
        Connect<Scored>([this](const Scored& e) { *received += e.points; });
    }
};

TEST(EventHubTest, DestroyingAComponentDropsEveryConnectionItMade) {
    Scene scene;
    int received = 0;
    GameObject& object = scene.CreateObject("counter");
    auto& counter = object.AddComponent<Counter>(received);

    scene.events().Raise(Scored{2});
    EXPECT_EQ(received, 2);

    scene.Destroy(counter);
    scene.events().Raise(Scored{5});  // destruction is deferred: still connected this frame
    EXPECT_EQ(received, 7);
    // Carries out the pending destruction, so the 100 raised next must not be added.
    scene.Step(0.0f);
    scene.events().Raise(Scored{100});
    EXPECT_EQ(received, 7);
    EXPECT_EQ(scene.events().ListenerCount<Scored>(), 0u);

    // An object destroyed with its children drops their connections too.
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    // The connection belongs to the child, yet only the parent is destroyed below, so 1000 is
    // added unless destruction reaches down the hierarchy.
    child.AddComponent<Component>().Connect<Scored>([&](const Scored& e) { received += e.points; });
    scene.DestroyImmediate(parent);
    scene.events().Raise(Scored{1000});
    EXPECT_EQ(received, 7);
}

}  // namespace
}  // namespace sk::engine
