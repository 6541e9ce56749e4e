#pragma once

// Header-only: a UI scene with the currency hub and counters over an in-memory store.

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/UiFixture.h"
#include "util/ObjectPool.h"

#include <memory>
#include <string>

namespace sk::test {

// A canvas scene holding a CurrencyManager (gold start value 25, gems 0, points 0) and
// counters made on demand. The store is shared so a second fixture can play a restart.
class EconomyFixture {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;
    static constexpr float GoldStart = 25.0f;
    static constexpr float Frame = 1.0f / 60.0f;

    explicit EconomyFixture(std::shared_ptr<platform::MemoryPreferenceStore> store = nullptr)
        : preferences(store ? std::move(store) : std::make_shared<platform::MemoryPreferenceStore>()),
          ui(std::make_unique<UiFixture>()) {
        engine::GameObject& hub = ui->scene.CreateObject("CurrencyManager");
        ui->scene.BuildBatch([&] {
            manager = &hub.AddComponent<CurrencyManager>(*preferences);
            AddRecord(CurrencyType::Gold, GoldStart, "icons/coin");
            AddRecord(CurrencyType::Gem, 0.0f, "icons/gem");
            AddRecord(CurrencyType::LeaderboardPoint, 0.0f, "icons/trophy");
            manager->currencyData.OnAfterDeserialize();
        });
    }

    // A counter of type under the canvas, with a pool of poolSize icons at the top right;
    // Start has not run yet (call StepFrames).
    CurrencyController& AddCounter(CurrencyType type, int poolSize = 0, const std::string& name = "Counter") {
        CurrencyController* counter = nullptr;
        ui->scene.BuildBatch([&] {
            engine::RectTransform& rect = ui->Rect(name, nullptr, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {300, 100});
            engine::RectTransform& text = ui->Rect(name + "Text", &rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            engine::RectTransform& icon = ui->Rect(name + "Icon", &rect, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {90, 90});
            engine::RectTransform& flight = ui->Rect(name + "Flight", &icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 90});
            ObjectPool& pool = flight.gameObject().AddComponent<ObjectPool>();
            pool.poolSize = poolSize;
            pool.poolParent = &flight.transform();
            pool.poolObject.name = "Icon";
            counter = &rect.gameObject().AddComponent<CurrencyController>();
            counter->currencyType = type;
            counter->currencyText = &text.gameObject().AddComponent<engine::Text>();
            counter->currencyIcon = &icon.gameObject().AddComponent<engine::Image>();
            counter->currencyPool = &pool;
        });
        return *counter;
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) ui->scene.Step(Frame);
    }
    // Steps whole frames until `seconds` of game time have passed since the fixture's start.
    void RunUntil(double seconds) {
        while (ui->scene.time().time + 1e-6 < seconds) ui->scene.Step(Frame);
    }
    double Now() const { return ui->scene.time().time; }
    // The scene's hub, where the currency events go.
    engine::EventHub& Hub() { return ui->scene.events(); }
    float Stored(const std::string& key) const { return preferences->GetFloat(key, -12345.0f); }
    static std::string ShownText(const CurrencyController& counter) { return counter.currencyText->GetText(); }

    std::shared_ptr<platform::MemoryPreferenceStore> preferences;
    std::unique_ptr<UiFixture> ui;
    CurrencyManager* manager = nullptr;

private:
    void AddRecord(CurrencyType type, float start, const std::string& icon) {
        CurrencyDataContainer record;
        record.startValue = start;
        record.icon = icon;
        record.currencyTemplate.name = std::string(ToString(type)) + "Icon";
        manager->currencyData.keyData.push_back(type);
        manager->currencyData.valueData.push_back(record);
    }
};

} // namespace sk::test
