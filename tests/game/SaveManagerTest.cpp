/*
 * Plays successive runs of the game against one save store and checks what each run reads and
 * leaves behind. A run is a scene holding a SaveManager and one SaveData component; building it
 * loads the listed fields, and destroying it writes them back. The store belongs to the fixture's
 * services and outlives the scenes, which is how values pass from one run to the next. A key is
 * the object's name followed directly by the field's name, so object "P" and field "i" give "Pi".
 */
#include "game_flow/SaveManager.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "game_flow/SaveData.h"
#include "game_flow/SaveFieldVisitor.h"
#include "platform/TestServices.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace {

// Like the upgrades' component: a saved list, a public field left out of the file, and a
// set-up step that must see the loaded list.
class UpgradesStandIn : public SaveData {
public:
    std::vector<std::int32_t> upgradeSaveDataItems;
    std::int32_t upgradePanel = 7;  // public, not listed: never saved
    // Starts at a size no test stores, so a reading of 0 proves that Awake ran and found an empty
    // list.
    std::size_t seenAtAwake = 99;

    void VisitSavedFields(SaveFieldVisitor& visitor) override {
        visitor.Field("upgradeSaveDataItems", upgradeSaveDataItems);
    }
    void Awake() override {
        SaveData::Awake();
        // Taken after the base Awake and before the resize: it shows what was loaded, not the
        // three padded entries.
        seenAtAwake = upgradeSaveDataItems.size();
        // Pads a short list with zeros up to three entries; a loaded list of three passes through
        // unchanged.
        upgradeSaveDataItems.resize(3, 0);
    }
};

// Every kind of field.
class AllKinds : public SaveData {
public:
    // These defaults differ from the values the round-trip test stores, so a field that failed to
    // load would show.
    std::int32_t i = 4;
    std::int64_t l = 1LL << 40;
    float f = 0.5f;
    double d = 2.25;
    bool b = true;
    std::string s = "yarn";
    glm::vec3 v{1.0f, 2.0f, 3.0f};

    void VisitSavedFields(SaveFieldVisitor& visitor) override {
        visitor.Field("i", i);
        visitor.Field("l", l);
        visitor.Field("f", f);
        visitor.Field("d", d);
        visitor.Field("b", b);
        visitor.Field("s", s);
        visitor.Field("v", v);
    }
};

class SaveFile : public ::testing::Test {
protected:
    // One run of the game: a scene with the save manager and one saved component.
    template <class T>
    T& Run(const std::string& objectName) {
        scene = std::make_unique<engine::Scene>();
        T* created = nullptr;
        // Both objects go into one batch, the manager first, so that it is there for the
        // component's load. The pointer is filled in by the callback, which has run by the time
        // BuildBatch returns.
        scene->BuildBatch([&] {
            scene->CreateObject("SaveManager").AddComponent<SaveManager>(context);
            created = &scene->CreateObject(objectName).AddComponent<T>();
        });
        return *created;
    }
    void EndRun() { scene.reset(); }

    platform::TestServices services;
    AuthoredData data;
    PlayerPrefKeys prefs{services.preferences, services.clock, services.localization};
    LevelSaveData levelSave{services.preferences};
    GameContext context{services.Services(), data, prefs, levelSave};
    // Declared last, so it is destroyed first: components write their fields on destruction and
    // still need the services and context above.
    std::unique_ptr<engine::Scene> scene;
};

TEST_F(SaveFile, FirstRunWritesTheListAndTheNextRunReadsItBeforeSetUp) {
    auto& first = Run<UpgradesStandIn>("Upgrades");
    EXPECT_EQ(first.seenAtAwake, 0u);
    auto stored = services.saveFile.LoadIntList("UpgradesupgradeSaveDataItems");
    ASSERT_TRUE(stored.Ok());
    // The stored list is empty although Awake has since grown the live one to three entries, so
    // this first write came before the resize.
    EXPECT_TRUE(stored.Value().empty());
    first.upgradeSaveDataItems = {2, 0, 5};
    first.Save();
    EXPECT_EQ(services.saveFile.LoadIntList("UpgradesupgradeSaveDataItems").Value(), (std::vector<std::int64_t>{2, 0, 5}));
    // Changed after the explicit Save, so the 1 that the second run reads can only come from the
    // write at destruction.
    first.upgradeSaveDataItems[1] = 1;
    EndRun();  // destruction writes too

    auto& second = Run<UpgradesStandIn>("Upgrades");
    EXPECT_EQ(second.seenAtAwake, 3u);
    EXPECT_EQ(second.upgradeSaveDataItems, (std::vector<std::int32_t>{2, 1, 5}));
}

TEST_F(SaveFile, UnlistedFieldsAreNeitherReadNorWritten) {
    // Plants a value under the key the unlisted field would have. The field keeping 7 rules out a
    // read, and the 42 surviving the run rules out a write.
    services.saveFile.Save("UpgradesupgradePanel", std::int64_t{42});
    auto& upgrades = Run<UpgradesStandIn>("Upgrades");
    EXPECT_EQ(upgrades.upgradePanel, 7);
    EndRun();
    EXPECT_EQ(services.saveFile.LoadInt("UpgradesupgradePanel").Value(), 42);
}

TEST_F(SaveFile, RenamingTheObjectStartsFromDefaultsUnderTheNewKeys) {
    auto& first = Run<UpgradesStandIn>("Upgrades");
    first.upgradeSaveDataItems = {9, 9, 9};
    EndRun();
    // A new object name means new keys: nothing is found under "Workshop", and the zeros come from
    // the resize in Awake. The old entry stays in the store.
    auto& renamed = Run<UpgradesStandIn>("Workshop");
    EXPECT_EQ(renamed.upgradeSaveDataItems, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_TRUE(services.saveFile.KeyExists("WorkshopupgradeSaveDataItems"));
    EXPECT_EQ(services.saveFile.LoadIntList("UpgradesupgradeSaveDataItems").Value(), (std::vector<std::int64_t>{9, 9, 9}));
}

TEST_F(SaveFile, EveryKindOfFieldRoundTripsWithItsRunTimeType) {
    auto& first = Run<AllKinds>("P");
    first.i = -3;
    first.l = 5;
    first.f = 1.25f;
    first.d = -0.5;
    first.b = false;
    first.s = "wool";
    first.v = {4.0f, 5.0f, 6.0f};
    EndRun();
    // The stored type is checked as well as the value, since a number saved as another kind could
    // still convert back to the same value.
    EXPECT_EQ(platform::TypeOf(*services.saveFile.Load("Pi")), platform::SaveValueType::Int);
    EXPECT_EQ(platform::TypeOf(*services.saveFile.Load("Pf")), platform::SaveValueType::Float);
    EXPECT_EQ(platform::TypeOf(*services.saveFile.Load("Pv")), platform::SaveValueType::Vec3);
    auto& second = Run<AllKinds>("P");
    EXPECT_EQ(second.i, -3);
    EXPECT_EQ(second.l, 5);
    EXPECT_FLOAT_EQ(second.f, 1.25f);
    EXPECT_DOUBLE_EQ(second.d, -0.5);
    EXPECT_FALSE(second.b);
    EXPECT_EQ(second.s, "wool");
    EXPECT_EQ(second.v, glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST_F(SaveFile, AStoredValueOfAnotherKindIsKeptAndTheFieldKeepsItsValue) {
    // Text sits where an integer is expected. The load leaves the default of 4 in place and does
    // not replace the text with it, unlike a missing key, which is filled on the first run.
    services.saveFile.Save("Pi", std::string("not a number"));
    auto& data = Run<AllKinds>("P");
    EXPECT_EQ(data.i, 4);
    EXPECT_EQ(services.saveFile.LoadText("Pi").Value(), "not a number");
}

TEST_F(SaveFile, ManagerOnlyLoadsWhileItExists) {
    Run<AllKinds>("P");
    EXPECT_EQ(scene->context().Get<SaveManager>(), scene->FindObjectOfType<SaveManager>());
    EndRun();
    // Must follow EndRun, because destroying the scene writes the keys again. The lone scene then
    // has no manager, so its component leaves the store empty.
    services.saveFile.DeleteAll();
    engine::Scene lone;
    lone.CreateObject("P").AddComponent<AllKinds>();
    EXPECT_FALSE(services.saveFile.KeyExists("Pi"));
}

TEST_F(SaveFile, SaveFieldAndLoadField) {
    Run<AllKinds>("P");
    auto& manager = *scene->context().Get<SaveManager>();
    manager.SaveField("custom", std::int64_t{12});
    std::int64_t value = 0;
    std::string text = "keep";
    EXPECT_TRUE(manager.LoadField("custom", value));
    EXPECT_EQ(value, 12);
    // A failed load returns false and leaves the caller's variable untouched, so a default can be
    // set beforehand.
    EXPECT_FALSE(manager.LoadField("missing", text));
    EXPECT_EQ(text, "keep");
}

} // namespace
} // namespace sk
