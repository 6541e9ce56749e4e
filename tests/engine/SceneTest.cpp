/*
 * Checks when a scene calls its components' lifecycle hooks and in what order, and how creation,
 * destruction, templates, queries and the clocks behave around those calls. Many tests attach
 * components that append to a shared log, drive frames with Step and compare the log, so an extra
 * or missing call fails just as a misordered one does. Several clear the log after setup to limit
 * the comparison to the action under test. The log is declared ahead of the scene because
 * components hold a reference to it and the scene still runs OnDestroy while it is torn down.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sk::engine;

namespace {

using Log = std::vector<std::string>;

// Writes every lifecycle hook it receives to a shared log as "<tag>.<Hook>".
class Recorder : public Component {
public:
    Recorder(Log& log, std::string tag, int rank = 0) : _log(log), _tag(std::move(tag)), _rankValue(rank) {}
    int Rank() const override { return _rankValue; }
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { _log.push_back(_tag + "." + hook); }
    Log& _log;
    std::string _tag;
    int _rankValue;
};

// Returns the tags of the lines for one hook, in log order. The dot check keeps "Update" from also
// matching "a.LateUpdate", where the character before the suffix is 'e'. The strict size
// comparison comes first so the index of that character cannot wrap below zero.
Log Only(const Log& log, const std::string& hook) {
    Log out;
    for (const auto& line : log)
        if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
            line[line.size() - hook.size() - 1] == '.')
            out.push_back(line.substr(0, line.size() - hook.size() - 1));
    return out;
}

}  // namespace

// ---- ordering by rank -----------------------------------------------------------

struct RankCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters and digits,
    // and must be unique within the suite.
    const char* name;
    // The index into this vector is the component's tag, so rank ranks[2] belongs to tag "2".
    std::vector<int> ranks;        // one component per object, created in this order
    std::vector<std::string> order;  // expected order of tags for every sorted step
};

class RankOrderTest : public testing::TestWithParam<RankCase> {};

// In a batch even Awake and OnEnable can be sorted, because they run once the whole set of
// components is known.
TEST_P(RankOrderTest, BatchAwakeEnableStartAndUpdateFollowRankThenCreation) {
    const RankCase& c = GetParam();
    Log log;
    Scene scene;
    scene.BuildBatch([&] {
        for (std::size_t i = 0; i < c.ranks.size(); ++i)
            scene.CreateObject("o").AddComponent<Recorder>(log, std::to_string(i), c.ranks[i]);
    });
    // Two frames separate the hooks that run once from those that repeat: Start must appear once
    // per tag, Update and LateUpdate twice.
    scene.Step(0.016f);
    scene.Step(0.016f);
    EXPECT_EQ(Only(log, "Awake"), c.order);
    EXPECT_EQ(Only(log, "OnEnable"), c.order);
    EXPECT_EQ(Only(log, "Start"), c.order);
    // The expected updates are the sorted order written out twice, one pass per frame. For {"2",
    // "0", "1", "3"} that gives eight entries, the second four repeating the first.
    Log updates = c.order;
    updates.insert(updates.end(), c.order.begin(), c.order.end());
    EXPECT_EQ(Only(log, "Update"), updates);
    EXPECT_EQ(Only(log, "LateUpdate"), updates);
}

// Without a batch each AddComponent runs Awake on the spot, so Awake follows creation order
// whatever the ranks are. Start and Update wait for Step and can therefore still be sorted.
TEST_P(RankOrderTest, OutsideBatchStartAndUpdateStillFollowRank) {
    const RankCase& c = GetParam();
    Log log;
    Scene scene;
    Log creation;
    for (std::size_t i = 0; i < c.ranks.size(); ++i) {
        scene.CreateObject("o").AddComponent<Recorder>(log, std::to_string(i), c.ranks[i]);
        creation.push_back(std::to_string(i));
    }
    scene.Step(0.016f);
    EXPECT_EQ(Only(log, "Awake"), creation);
    EXPECT_EQ(Only(log, "Start"), c.order);
    EXPECT_EQ(Only(log, "Update"), c.order);
}

// Lower ranks run first and ties keep creation order. In GameRanks, -1000 is tag 1, the two -500
// entries are tags 3 and 5 in that order, then 0, 50 and 100 give tags 2, 4 and 0.
INSTANTIATE_TEST_SUITE_P(
    Ranks, RankOrderTest,
    testing::Values(RankCase{"SameRankKeepsCreationOrder", {0, 0, 0}, {"0", "1", "2"}},
                    RankCase{"GameRanks", {100, -1000, 0, -500, 50, -500}, {"1", "3", "5", "2", "4", "0"}},
                    RankCase{"TiesAfterLowerRank", {5, 5, -5, 5}, {"2", "0", "1", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- creation steps ---------------------------------------------------------------

TEST(SceneLifecycleTest, AddOutsideBatchRunsAwakeAndOnEnableAtOnce) {
    Log log;
    Scene scene;
    GameObject& active = scene.CreateObject("a");
    active.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    GameObject& inactive = scene.CreateObject("b");
    // Deactivated before the component is added, so the component still gets Awake but no
    // OnEnable.
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(log, "b");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake"}));
}

// Nothing runs inside the scope. At its end the hooks come in two passes, each sorted by rank, so
// an OnEnable can rely on the Awake of the other components in the batch.
TEST(SceneLifecycleTest, BatchDefersAwakeUntilEveryComponentExists) {
    Log log;
    Scene scene;
    {
        Scene::BuildBatchScope batch(scene);
        GameObject& a = scene.CreateObject("a");
        a.AddComponent<Recorder>(log, "a", 10);
        // The child has the lower rank, which shows that rank decides the order and not the
        // position in the hierarchy.
        GameObject& b = scene.CreateObject("b", &a.transform());
        b.SetActive(false);
        b.AddComponent<Recorder>(log, "b", -10);
        scene.CreateObject("c").AddComponent<Recorder>(log, "c", 0);
        EXPECT_TRUE(log.empty());
    }
    // Ranks -10, 0 and 10 give b, c, a for Awake. The inactive b then drops out of the OnEnable
    // pass.
    EXPECT_EQ(log, (Log{"b.Awake", "c.Awake", "a.Awake", "c.OnEnable", "a.OnEnable"}));
}

TEST(SceneLifecycleTest, NestedBatchesFlushOnlyAtTheOutermostEnd) {
    Log log;
    Scene scene;
    scene.BuildBatch([&] {
        scene.BuildBatch([&] { scene.CreateObject("a").AddComponent<Recorder>(log, "a"); });
        // The inner batch has already ended here, but its component must stay silent while the
        // outer one is open.
        EXPECT_TRUE(log.empty());
        scene.CreateObject("b").AddComponent<Recorder>(log, "b");
    });
    EXPECT_EQ(log, (Log{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

// ---- Start and Update -------------------------------------------------------------

TEST(SceneLifecycleTest, StartRunsOnceBeforeFirstUpdateAndWaitsForActivation) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    // Only the parent is switched off. The child keeps its own active flag and is held back
    // through the hierarchy.
    parent.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    log.clear();

    scene.Step(0.016f);
    EXPECT_TRUE(log.empty()) << "inactive objects get no Start or Update";

    parent.SetActive(true);
    scene.Step(0.016f);
    scene.Step(0.016f);
    // Activation brings OnEnable at once, while the delayed Start comes with the next Step, ahead
    // of the first Update, and is not repeated in the second frame.
    EXPECT_EQ(log, (Log{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.Update", "c.LateUpdate"}));
}

TEST(SceneLifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    Log log;
    Scene scene;
    auto& r = scene.CreateObject("a").AddComponent<Recorder>(log, "a");
    // Awake and OnEnable have already run by now, so disabling before the first Step holds back
    // just Start and the per-frame hooks.
    r.SetEnabled(false);
    scene.Step(0.016f);
    log.clear();
    r.SetEnabled(true);
    scene.Step(0.016f);
    EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

namespace {
// Adds a Recorder to a new object during its first Update.
class Spawner : public Component {
public:
    explicit Spawner(Log& log) : _log(log) {}
    void Update() override {
        _log.push_back("spawner.Update");
        // Creating an object here changes the scene's components while the scene is in the middle
        // of its update pass, which is the case under test. The flag limits it to one spawn.
        if (!_done) scene().CreateObject("late").AddComponent<Recorder>(_log, "late");
        _done = true;
    }

private:
    Log& _log;
    bool _done = false;
};
}  // namespace

TEST(SceneLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Log log;
    Scene scene;
    scene.CreateObject("s").AddComponent<Spawner>(log);
    scene.Step(0.016f);
    // The new component is awake and enabled within the same frame, but joins neither that frame's
    // Update pass nor its LateUpdate pass.
    EXPECT_EQ(log, (Log{"spawner.Update", "late.Awake", "late.OnEnable"}));
    log.clear();
    scene.Step(0.016f);
    // Start of the late component precedes even the older spawner's Update, since pending Starts
    // run before the update pass begins.
    EXPECT_EQ(log, (Log{"late.Start", "spawner.Update", "late.Update", "late.LateUpdate"}));
}

TEST(SceneLifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    auto& disabled = child.AddComponent<Recorder>(log, "off");
    // Disabled by its own flag, so toggling the parent must leave this component silent both ways.
    disabled.SetEnabled(false);
    child.AddComponent<Recorder>(log, "on");
    scene.Step(0.016f);
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by the parent's state, which is how it can come back when
    // the parent does.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(log, (Log{"on.OnDisable"}));
    scene.Step(0.016f);
    EXPECT_EQ(log, (Log{"on.OnDisable"}));

    parent.SetActive(true);
    scene.Step(0.016f);
    // No second Start appears: it belongs to the component's first activation, not to each
    // OnEnable.
    EXPECT_EQ(log, (Log{"on.OnDisable", "on.OnEnable", "on.Update", "on.LateUpdate"}));
}

// A change of parent alone can flip the effective active state, and the hooks follow inside
// SetParent without waiting for a Step.
TEST(SceneLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Log log;
    Scene scene;
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& object = scene.CreateObject("o");
    object.AddComponent<Recorder>(log, "o");
    log.clear();
    object.transform().SetParent(&hidden.transform());
    EXPECT_EQ(log, (Log{"o.OnDisable"}));
    object.transform().SetParent(nullptr);
    EXPECT_EQ(log, (Log{"o.OnDisable", "o.OnEnable"}));
}

// Components that declare only some of the per-frame hooks, in the ways a class can.
class UpdateOnly : public Component {
public:
    explicit UpdateOnly(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void Update() override { log.push_back(tag + ".Update"); }
    Log& log;
    std::string tag;
};

// Its Update comes from the base class, so a check that looks only at what the class itself
// declares would miss it.
class InheritsUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
    void Start() override { log.push_back(tag + ".Start"); }
};

class LateOnly : public Component {
public:
    explicit LateOnly(Log& log, std::string tag, int rank = 0) : _log(log), _tag(std::move(tag)), _rankValue(rank) {}
    int Rank() const override { return _rankValue; }
    void LateUpdate() override { _log.push_back(_tag + ".LateUpdate"); }

private:
    Log& _log;
    std::string _tag;
    int _rankValue;
};

// The override is private, yet a virtual call through Component still reaches it; only naming it
// on the derived class is barred.
class PrivateUpdate : public Component {
public:
    explicit PrivateUpdate(Log& log) : _log(log) {}

private:
    void Update() override { _log.push_back("private.Update"); }
    Log& _log;
};

// Has Start but no per-frame hook, so it must still be started although it has nothing to do in
// the update passes.
class NoFrameHooks : public Component {
public:
    void Start() override { ++starts; }
    int starts = 0;
};

// Mixes components with and without per-frame hooks, so that skipping the latter can neither lose
// a call nor disturb the order of the rest.
TEST(SceneLifecycleTest, EveryDeclaredFrameHookRunsWhateverHowTheClassDeclaresIt) {
    Log log;
    Scene scene;
    std::vector<NoFrameHooks*> quiet;
    auto addQuiet = [&] { quiet.push_back(&scene.CreateObject("q").AddComponent<NoFrameHooks>()); };
    addQuiet();
    scene.CreateObject("a").AddComponent<UpdateOnly>(log, "a");
    addQuiet();
    scene.CreateObject("b").AddComponent<InheritsUpdate>(log, "b");
    // The negative rank puts c ahead of e in the LateUpdate pass, although that pass as a whole
    // still follows the last Update.
    scene.CreateObject("c").AddComponent<LateOnly>(log, "c", -5);
    addQuiet();
    scene.CreateObject("d").AddComponent<PrivateUpdate>(log);
    GameObject& e = scene.CreateObject("e");
    e.AddComponent<LateOnly>(log, "e");
    scene.Step(0.016f);
    EXPECT_EQ(log, (Log{"b.Start", "a.Update", "b.Update", "private.Update", "c.LateUpdate", "e.LateUpdate"}));
    for (NoFrameHooks* q : quiet) EXPECT_EQ(q->starts, 1);

    // Components without hooks come and go between the ones that have them.
    log.clear();
    // The component goes at the end of the next Step, after which quiet[1] dangles. From here on
    // only the newest entry of the vector is read.
    scene.Destroy(*quiet[1]);
    addQuiet();
    // Inactive for exactly one frame, so e.LateUpdate is missing from the first half of the
    // expected log and back in the second.
    e.SetActive(false);
    scene.Step(0.016f);
    e.SetActive(true);
    scene.Step(0.016f);
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "private.Update", "c.LateUpdate",  //
                        "a.Update", "b.Update", "private.Update", "c.LateUpdate", "e.LateUpdate"}));
    EXPECT_EQ(quiet.back()->starts, 1);
}

// ---- destruction --------------------------------------------------------------------

TEST(SceneDestroyTest, DeferredDestroyKeepsAnsweringUntilEndOfFrame) {
    Log log;
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    GameObject& holder = scene.CreateObject("holder");
    // Gives the doomed object a surviving parent, so the test can see its child count stay at 1
    // while the destroy is queued and fall to 0 afterwards.
    parent.transform().SetParent(&holder.transform());
    scene.Step(0.016f);
    log.clear();

    scene.Destroy(parent);
    scene.Destroy(parent);  // harmless
    EXPECT_TRUE(parent.IsDestroyQueued());
    EXPECT_EQ(scene.Find("child"), &child);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(holder.transform().childCount(), 1);
    EXPECT_TRUE(log.empty());

    scene.Step(0.016f);
    // The queued objects still take part in the whole frame. Then the tree is disabled completely
    // before the first OnDestroy, parent ahead of child in both passes.
    EXPECT_EQ(log, (Log{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                        "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(holder.transform().childCount(), 0);
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST(SceneDestroyTest, DestroyImmediateActsAtOnceAndTwiceIsHarmless) {
    Log log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(log, "a");
    log.clear();
    // Queues the object first, so that the immediate call meets one already marked for destruction
    // and must still run its hooks once.
    scene.Destroy(a);
    scene.DestroyImmediate(a);
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.Find("a"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0);
    scene.Step(0.016f);  // the queued Destroy must not touch the freed object
    EXPECT_EQ(log.size(), 2u);
}

// OnDisable pairs with OnEnable: SetActive(false) has already delivered it, so destruction must
// not send it again.
TEST(SceneDestroyTest, InactiveObjectGetsOnDestroyWithoutOnDisable) {
    Log log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(log, "a");
    a.SetActive(false);
    log.clear();
    scene.DestroyImmediate(a);
    EXPECT_EQ(log, (Log{"a.OnDestroy"}));
}

namespace {
// Destroys a target during Update, deferred or at once.
class Killer : public Component {
public:
    GameObject* target = nullptr;
    bool immediate = false;
    void Update() override {
        if (!target) return;
        if (immediate)
            scene().DestroyImmediate(*target);
        else
            scene().Destroy(*target);
        // Forgets the target after one use, because the pointer would dangle by the next Update.
        target = nullptr;
    }
};
}  // namespace

TEST(SceneDestroyTest, DestructionDuringUpdate) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        Log log;
        Scene scene;
        // Created before the victim with the same rank, so its Update runs first. An immediate
        // destroy therefore takes away the victim's Update in that very frame, while a deferred
        // one leaves it.
        auto& killer = scene.CreateObject("k").AddComponent<Killer>();
        GameObject& victim = scene.CreateObject("v");
        victim.AddComponent<Recorder>(log, "v");
        scene.Step(0.016f);
        log.clear();
        killer.target = &victim;
        killer.immediate = immediate;
        scene.Step(0.016f);
        const Log expected = immediate ? Log{"v.OnDisable", "v.OnDestroy"}
                                       : Log{"v.Update", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"};
        EXPECT_EQ(log, expected);
        // A further frame must add nothing, which shows that the victim is no longer updated or
        // destroyed a second time.
        scene.Step(0.016f);
        EXPECT_EQ(log, expected);
    }
}

TEST(SceneDestroyTest, DestroyingAComponentLeavesTheObject) {
    Log log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    auto& r = a.AddComponent<Recorder>(log, "r");
    scene.Step(0.016f);
    log.clear();
    scene.Destroy(r);
    // Until the end of the frame a queued component is still found on its object.
    EXPECT_EQ(a.GetComponent<Recorder>(), &r);
    scene.Step(0.016f);
    EXPECT_EQ(log, (Log{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.Find("a"), &a);
}

namespace {
// A scene-wide singleton in the style of the game's managers.
class Manager : public Component {
public:
    static inline Manager* Instance = nullptr;
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it still refers to this object, so an older manager going
        // away cannot wipe out a newer one.
        if (Instance == this) Instance = nullptr;
    }
};
}  // namespace

TEST(SceneDestroyTest, ClearingOrDestroyingTheSceneRunsOnDestroy) {
    {
        Scene scene;
        scene.CreateObject("m").AddComponent<Manager>();
        EXPECT_NE(Manager::Instance, nullptr);
        scene.Clear();
        EXPECT_EQ(Manager::Instance, nullptr);
        EXPECT_EQ(scene.ObjectCount(), 0);
        // The scene stays usable after Clear. This second manager is left in place so that the
        // scene's destructor has to run its OnDestroy at the end of the block.
        scene.CreateObject("m").AddComponent<Manager>();
        EXPECT_NE(Manager::Instance, nullptr);
    }
    EXPECT_EQ(Manager::Instance, nullptr);
}

// ---- templates and queries ------------------------------------------------------------

namespace {
class Part : public Component {
public:
    int value = 0;
};
// Finds its child part in Awake: references inside a template resolve there.
class Assembly : public Component {
public:
    Part* part = nullptr;
    // Passing true includes inactive objects, which matters because the template below creates the
    // part's object inactive.
    void Awake() override { part = GetComponentInChildren<Part>(true); }
};
}  // namespace

// Awake of the root can find a part on a child only if the whole tree exists first, so a non-null
// part proves that the copy is built in a batch.
TEST(SceneTemplateTest, InstantiateBuildsTheTreeInOneBatch) {
    Template root;
    root.name = "stand";
    root.localScale = glm::vec3(2.0f);
    root.layer = 8;
    root.With<Assembly>();
    Template& child = root.AddChild(Template{});
    child.name = "spool";
    child.localPosition = glm::vec3(0, 1, 0);
    child.active = false;
    child.With<Part>([](Part& p) { p.value = 7; });

    Scene scene;
    GameObject& holder = scene.CreateObject("holder");
    holder.transform().SetPosition(glm::vec3(10, 0, 0));
    GameObject& copy = scene.Instantiate(root, &holder.transform());
    EXPECT_EQ(copy.Name(), "stand");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.transform().Parent(), &holder.transform());
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& spool = copy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(spool.ActiveSelf());
    auto* assembly = copy.GetComponent<Assembly>();
    ASSERT_NE(assembly, nullptr);
    ASSERT_NE(assembly->part, nullptr);
    EXPECT_EQ(assembly->part->value, 7);
    EXPECT_EQ(copy.GetComponentInChildren<Part>(), nullptr) << "inactive child skipped by default";
    EXPECT_EQ(spool.GetComponentInParent<Assembly>(true), assembly);
    // The root sits at the holder's (10, 0, 0) with scale 2, so the child's local (0, 1, 0) lands
    // at (10, 2, 0).
    const glm::vec3 p = spool.transform().Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);

    GameObject& placed = scene.Instantiate(root, glm::vec3(1, 2, 3), Transform::EulerToQuat({0, 90, 0}));
    EXPECT_NEAR(placed.transform().Position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(placed.transform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NE(placed.GetComponent<Assembly>()->part, assembly->part) << "each copy has its own parts";
}

TEST(SceneQueryTest, FindAndFindObjectsRespectActiveFlags) {
    Scene scene;
    GameObject& hidden = scene.CreateObject("same");
    hidden.SetActive(false);
    hidden.AddComponent<Part>();
    GameObject& shown = scene.CreateObject("same");
    shown.AddComponent<Part>();
    // The hidden object was created first under the same name, so this also shows that Find passes
    // over inactive objects.
    EXPECT_EQ(scene.Find("same"), &shown);
    EXPECT_EQ(scene.Find("none"), nullptr);
    std::vector<Part*> parts;
    scene.FindObjectsOfType(parts);
    EXPECT_EQ(parts.size(), 1u);
    scene.FindObjectsOfType(parts, true);
    // Two and not three: the call replaces what the vector held from the previous query instead of
    // appending.
    EXPECT_EQ(parts.size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Part>(), shown.GetComponent<Part>());

    const auto roots = scene.RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], &hidden);
    // Roots have a sibling order as well, initially that of creation, and moving one to index 0
    // changes what RootObjects returns.
    shown.transform().SetSiblingIndex(0);
    EXPECT_EQ(scene.RootObjects()[0], &shown);
}

TEST(SceneTimeTest, StepAdvancesBothClocks) {
    Scene scene;
    scene.Step(0.5f);
    scene.SetTimeScale(0.5f);
    scene.Step(0.5f);
    // Held by reference, so the checks after the third Step below read the current values.
    const Time& t = scene.time();
    EXPECT_EQ(t.frameCount, 2);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.5f);
    // The first step adds 0.5 at scale 1 and the second 0.5 * 0.5 = 0.25, while the unscaled clock
    // takes both in full.
    EXPECT_DOUBLE_EQ(t.time, 0.75);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 1.0);
    // A negative scale acts as zero: game time stands still and does not run backwards.
    scene.SetTimeScale(-3.0f);
    scene.Step(0.5f);
    EXPECT_DOUBLE_EQ(t.time, 0.75);
}
