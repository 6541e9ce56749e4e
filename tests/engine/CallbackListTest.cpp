/*
 * Raises CallbackList with listeners that log their calls, and compares the log with the expected
 * order. The main concern is a list that changes while it is being raised: additions wait for the
 * next raise, removals take effect at once, and a nested raise runs to its end before the outer
 * one continues. The remaining tests cover ids, clearing, object and method pairs, and argument
 * passing.
 */
#include "engine/events/CallbackList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sk::engine {
namespace {

using Log = std::vector<std::string>;

// name followed by the number, e.g. "a1".
std::string Tag(const std::string& name, int v) {
    std::string s = name;
    s.append(std::to_string(v));
    return s;
}

// Offers two methods of the same signature and a const one, so removal has to tell methods apart
// as well as objects. It holds only a pointer to the log, which must outlive it.
struct Listener {
    Log* log = nullptr;
    std::string name;
    void OnValue(int v) { log->push_back(Tag(name, v)); }
    void OnOther(int v) { log->push_back(Tag(name + "other", v)); }
    void OnConst(int v) const { log->push_back(Tag(name + "const", v)); }
};

TEST(CallbackListTest, ChangesDuringARaiseFollowTheOrderRules) {
    // Each case adds listeners "a", "b", "c" in order (a may act during the raise)
    // and raises twice with 1 and 2.
    struct Case {
        const char* name;
        std::function<void(CallbackList<int>&, Log&, ListenerId& bId, ListenerId& cId)> duringA;
        Log expected;
    };
    const Case cases[] = {
        {"nothing happens", nullptr, {"a1", "b1", "c1", "a2", "b2", "c2"}},
        {"a adds d: not in this raise",
         [](CallbackList<int>& list, Log& log, ListenerId&, ListenerId&) {
             // Raise 1 adds a first d, which stays silent until raise 2. The second d, added
             // during raise 2, is not heard, so the log has one "d2".
             list.Add([&log](int v) { log.push_back(Tag("d", v)); });
         },
         // a adds another d on each raise
         {"a1", "b1", "c1", "a2", "b2", "c2", "d2"}},
        {"a removes b before its turn",
         [](CallbackList<int>& list, Log&, ListenerId& b, ListenerId&) { list.Remove(b); },
         {"a1", "c1", "a2", "c2"}},
        {"a clears the list",
         [](CallbackList<int>& list, Log&, ListenerId&, ListenerId&) { list.Clear(); },
         {"a1"}},
        {"a raises recursively once",
         [](CallbackList<int>& list, Log& log, ListenerId&, ListenerId&) {
             // The log holds one entry only right after "a1". The nested call has already logged
             // "a9" when it gets here, which ends the recursion.
             if (log.size() == 1) {
                 list.Raise(9);
             }
         },
         {"a1", "a9", "b9", "c9", "b1", "c1", "a2", "b2", "c2"}},
    };
    for (const Case& c : cases) {
        CallbackList<int> list;
        Log log;
        ListenerId b = 0;
        ListenerId cId = 0;
        // Captures the ids by reference because b and c are added after this listener, and their
        // ids are filled in before the first raise.
        list.Add([&](int v) {
            log.push_back(Tag("a", v));
            if (c.duringA) {
                c.duringA(list, log, b, cId);
            }
        });
        b = list.Add([&log](int v) { log.push_back(Tag("b", v)); });
        cId = list.Add([&log](int v) { log.push_back(Tag("c", v)); });
        list.Raise(1);
        list.Raise(2);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(CallbackListTest, ListenerRemovingItselfOrAnEarlierOne) {
    CallbackList<> list;
    Log log;
    ListenerId a = 0;
    ListenerId b = 0;
    a = list.Add([&] { log.push_back("a"); });
    b = list.Add([&] {
        log.push_back("b");
        // The next line still reads this lambda's captures, so removing a running listener must
        // not destroy its function before it returns.
        list.Remove(b);  // itself, while running
        list.Remove(a);  // already called in this raise
    });
    list.Add([&] { log.push_back("c"); });
    list.Raise();
    list.Raise();
    // The first raise calls all three, since removing a comes after its turn; the second finds
    // only c.
    EXPECT_EQ(log, (Log{"a", "b", "c", "c"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackListTest, RemoveByIdAndCount) {
    CallbackList<int> list;
    Log log;
    const ListenerId a = list.Add([&](int) { log.push_back("a"); });
    const ListenerId b = list.Add([&](int) { log.push_back("b"); });
    EXPECT_NE(a, b);
    // Zero is the id handed back when nothing was added, so a real listener must never get it.
    EXPECT_NE(a, 0u);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    EXPECT_FALSE(list.Remove(12345));
    EXPECT_EQ(list.Add(std::function<void(int)>{}), 0u);  // an empty function is not added
    EXPECT_EQ(list.Count(), 1u);
    list.Raise(0);
    EXPECT_EQ(log, (Log{"b"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(CallbackListTest, ClearRemovesEveryListenerInsideAndOutsideARaise) {
    Log log;
    CallbackList<int> list;
    for (int i = 0; i < 8; ++i) list.Add([&log, i](int) { log.push_back(std::to_string(i)); });
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    list.Raise(0);
    EXPECT_TRUE(log.empty());

    list.Add([&](int) { log.push_back("first"); list.Clear(); });
    // These eight stand behind the clearing listener, so none of them may run in the raise that
    // clears the list.
    for (int i = 0; i < 8; ++i) list.Add([&log](int) { log.push_back("later"); });
    list.Raise(0);
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_EQ(list.Count(), 0u);
    // Clearing during a raise must leave the list usable, with new listeners called as usual.
    list.Add([&](int) { log.push_back("again"); });
    list.Raise(0);
    EXPECT_EQ(log, (Log{"first", "again"}));
}

TEST(CallbackListTest, MemberListenersAreRemovedByObjectAndMethod) {
    Log log;
    Listener x{&log, "x"};
    Listener y{&log, "y"};
    CallbackList<int> list;
    list.Add(&x, &Listener::OnValue);
    list.Add(&y, &Listener::OnValue);
    list.Add(&x, &Listener::OnOther);
    list.Add(&x, &Listener::OnValue);  // a second, equal listener
    list.Add(&x, &Listener::OnConst);
    list.Raise(1);
    EXPECT_EQ(log, (Log{"x1", "y1", "xother1", "x1", "xconst1"}));

    log.clear();
    // Equal pairs are removed one at a time, oldest first: "x2" then comes after "xother2", from
    // the later registration.
    EXPECT_TRUE(list.Remove(&x, &Listener::OnValue));  // the first of the two only
    EXPECT_TRUE(list.Remove(&x, &Listener::OnConst));
    // y was added with OnValue only, so a matching object alone is not enough.
    EXPECT_FALSE(list.Remove(&y, &Listener::OnOther));
    list.Raise(2);
    EXPECT_EQ(log, (Log{"y2", "xother2", "x2"}));
}

TEST(CallbackListTest, PassesArgumentsToEveryListener) {
    CallbackList<const std::string&, float> list;
    std::string seen;
    list.Add([&](const std::string& s, float f) { seen += Tag(s, static_cast<int>(f)); });
    list.Add([&](const std::string& s, float) { seen += s; });
    list.Raise("k", 3.0f);
    // The first listener adds "k3" and the second "k", which shows that the string reaches both
    // intact.
    EXPECT_EQ(seen, "k3k");
}

}  // namespace
}  // namespace sk::engine
