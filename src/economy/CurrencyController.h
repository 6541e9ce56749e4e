#pragma once

#include "economy/CurrencySaveController.h"
#include "economy/MoveData.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/tween/AnimationCurve.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace sk {

class CameraController;
class ObjectPool;

// The on-screen counter of one currency: listens to CurrencyManager's events for its own
// currency, flies a burst of icons into itself for an earning with a position and shows
// the new balance when the flight is over. The stored balance takes every earning the
// moment the counter receives it, so quitting during a flight loses nothing.
class CurrencyController : public engine::Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    // Authored shape of a burst (economy/currencies.json "counter.burst").
    struct Burst {
        // Seconds between the starts of two icons of a viewport burst, and of their grow.
        float iconInterval = 0.036f;
        float growInterval = 0.023f;
        // Seconds between the starts of two icons of a world burst.
        float worldIconInterval = 0.01f;
        // Scatter of the icons around a viewport start point, local units.
        float startScatter = 50.0f;
        // Scale the icons of a world flight shrink to.
        float worldShrinkScale = 0.3f;
    };

    // Authored: the balance text, the pool of flying icons (its rect is the flight space,
    // its origin the landing point), the shrink curve, the counter's icon, the timing and
    // the currency. Set before Awake.
    engine::Text* currencyText = nullptr;
    ObjectPool* currencyPool = nullptr;
    engine::AnimationCurve scaleEase = engine::AnimationCurve::Linear();
    engine::Image* currencyIcon = nullptr;
    MoveData moveData;
    Burst burst;
    // The camera rig whose real camera places a world flight's start; set by the scene
    // builder (unset: world flights are skipped).
    const CameraController* cameraController = nullptr;
    CurrencyType currencyType = CurrencyType::Gold;

    // Applies an amount at once: shown and stored.
    void AddCurrencyNoAnim(float amount);
    // An earning flying from a viewport point; shown after spawnDuration + UIMoveDurtaion.
    void AddCurrencyViewPortPoint(glm::vec2 viewPortPoint, int count, float added);
    // An earning flying from a world point; shown after spawnDuration + UIMoveDurtaion.
    void AddCurrencyWorldPosition(glm::vec3 worldPosition, int count, float added);

    // The balance the counter shows.
    float ShownAmount() const { return _currencyAmount; }
    // Icons of this counter in flight now.
    int IconsInFlight() const { return _iconsInFlight; }
    // Earnings received whose shown change is still pending.
    int PendingEarnings() const { return _pendingEarnings; }

    // Lifecycle: Awake reads the stored balance and connects the currency events; Start finds
    // the canvas, the flight rect and the world camera, and shows the balance and the icon.
    void Awake() override;
    void Start() override;

private:
    // Reads the stored balance once: when created, or on the first need after that when
    // the manager did not exist yet.
    void EnsureBalance();
    // Adds to the stored running total and writes it.
    void Store(float amount);
    void UpdateText();
    void ShowIconSprite();
    // Stores the earning now and schedules its shown change after the flight.
    void ScheduleShownChange(float added);
    void ReturnIcon(engine::GameObject* icon);

    void OnEarnedViewport(CurrencyType type, glm::vec2 viewportPosition, int count, float amount);
    void OnEarnedWorld(CurrencyType type, glm::vec3 worldPosition, int count, float amount);
    void OnEarned(CurrencyType type, float amount);
    void OnSpent(CurrencyType type, float amount);

    engine::Canvas* _canvas = nullptr;
    engine::Camera* _camera = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    float _currencyAmount = 0.0f;  // shown
    float _storedAmount = 0.0f;    // written to the store
    bool _hasBalance = false;
    int _iconsInFlight = 0;
    int _pendingEarnings = 0;
};

} // namespace sk
