/*
 * Keeps two balances for one currency: the stored one, which is updated at once, and the shown
 * one, which trails it while icons fly. An earning with a position is stored, gets a timer for its
 * shown change and then launches a burst of pooled icons. An earning without a position, or a
 * spending, changes both balances together. The timer doesn't depend on the icons, so the shown
 * balance catches up even when none can be launched. Icons go back to the pool through ReturnIcon
 * when their flight ends.
 */
#include "economy/CurrencyController.h"

#include "economy/BigNumberConverter.h"
#include "economy/CurrencyManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "platform/IPreferenceStore.h"
#include "util/ObjectPool.h"

namespace sk {

void CurrencyController::Awake() {
    EnsureBalance();
    UpdateText();
    Connect<events::CurrencyEarnedViewportPosition>([this](const events::CurrencyEarnedViewportPosition& e) {
        OnEarnedViewport(e.currencyType, e.viewportPosition, e.animatedCurrencyCount, e.earnedAmount);
    });
    Connect<events::CurrencyEarnedWorldPosition>([this](const events::CurrencyEarnedWorldPosition& e) {
        OnEarnedWorld(e.currencyType, e.worldPosition, e.animatedCurrencyCount, e.earnedAmount);
    });
    Connect<events::CurrencyEarned>([this](const events::CurrencyEarned& e) { OnEarned(e.currencyType, e.earnedAmount); });
    Connect<events::CurrencySpent>([this](const events::CurrencySpent& e) { OnSpent(e.currencyType, e.spentAmount); });
}

void CurrencyController::Start() {
    _canvas = GetComponentInParent<engine::Canvas>(true);
    _rectTransform = currencyPool ? currencyPool->GetComponent<engine::RectTransform>() : nullptr;
    if (cameraController && cameraController->brain) _camera = cameraController->brain->GetComponent<engine::Camera>();
    // Does nothing when Awake has already read the balance; it covers a manager that became
    // available only after that.
    EnsureBalance();
    UpdateText();
    if (const CurrencyManager* currencies = Manager<CurrencyManager>()) {
        if (const engine::Sprite* sprite = currencies->GetCurrencyIcon(currencyType); sprite && currencyIcon)
            currencyIcon->sprite = sprite;
        const engine::Template* icon = currencies->GetCurrencyTemplate(currencyType);
        if (currencyPool && icon) currencyPool->poolObject = *icon;
    }
    // Must follow the template assignment above, which replaces poolObject and would discard the
    // component step added here.
    ShowIconSprite();
}

void CurrencyController::ShowIconSprite() {
    if (!currencyPool || !currencyIcon) return;
    // Flying icons draw the counter's own icon, also copies made before the art was bound.
    engine::Image* source = currencyIcon;
    // The sprite is read when the step runs on a copy, not now, so a later change of the counter's
    // icon reaches new copies. The captured image must stay alive as long as the pool makes
    // copies.
    currencyPool->poolObject.components.push_back([source](engine::GameObject& copy) {
        if (auto* image = copy.GetComponent<engine::Image>()) image->sprite = source->sprite;
    });
    if (!currencyPool->poolParent) return;
    engine::Transform& spares = *currencyPool->poolParent;
    for (int i = 0; i < spares.childCount(); ++i) {
        if (auto* image = spares.GetChild(i)->gameObject().GetComponent<engine::Image>()) image->sprite = source->sprite;
    }
}

void CurrencyController::EnsureBalance() {
    const CurrencyManager* currencies = Manager<CurrencyManager>();
    // Without a manager the flag stays false, so the next call tries again. Once set, it keeps a
    // later call from overwriting the running totals.
    if (_hasBalance || !currencies) return;
    _hasBalance = true;
    _currencyAmount = CurrencySaveController::GetCurrentAmount(currencies, currencyType);
    _storedAmount = _currencyAmount;
}

void CurrencyController::Store(float amount) {
    // The first read assigns _storedAmount, so it has to happen before the amount is added or the
    // addition would be lost.
    EnsureBalance();
    _storedAmount += amount;
    if (const CurrencyManager* currencies = Manager<CurrencyManager>())
        currencies->Preferences().SetFloat(CurrencySaveController::GetKey(currencyType), _storedAmount);
}

void CurrencyController::UpdateText() {
    // An amount that the converter can't write gives an empty text.
    if (currencyText) currencyText->SetText(BigNumberConverter::ConvertBigNumber(_currencyAmount, "").value_or(""));
}

void CurrencyController::AddCurrencyNoAnim(float amount) {
    // Store goes first because it may read the balance for the first time, which assigns
    // _currencyAmount and would wipe out an amount added before it.
    Store(amount);
    _currencyAmount += amount;
    UpdateText();
}

void CurrencyController::ScheduleShownChange(float added) {
    Store(added);
    ++_pendingEarnings;
    // The delay is the flight time of a burst's first icon. Later icons land after the text has
    // changed: in a viewport burst with an iconInterval of 0.036 s, the tenth lands 9 * 0.036 =
    // 0.324 s later.
    tweens()
        .DelayedCall(moveData.spawnDuration + moveData.UIMoveDurtaion,
                     [this, added] {
                         --_pendingEarnings;
                         // Adds its own amount instead of copying _storedAmount, which may include
                         // earnings still in flight. With 10 and 5 pending, each appears when its
                         // own timer ends.
                         _currencyAmount += added;
                         UpdateText();
                     })
        .SetLink(&gameObject());
}

void CurrencyController::AddCurrencyViewPortPoint(glm::vec2 viewPortPoint, int count, float added) {
    ScheduleShownChange(added);
    if (!currencyPool || !_rectTransform || !_canvas || count <= 0) return;
    // Despite the name, this is where the burst starts, in the local space of the pool's rect. The
    // flights end at that space's zero point.
    glm::vec2 landing{0.0f};
    if (!_rectTransform->CanvasPointToLocalPoint(_canvas->ViewportToCanvasPoint(viewPortPoint), landing)) return;
    engine::Random& rng = random();
    engine::TweenManager& tw = tweens();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = currencyPool->GetObjectFromPool();
        // An icon the pool can't supply is skipped and not counted, so _iconsInFlight matches the
        // number of ReturnIcon calls to come.
        if (!icon) continue;
        engine::Transform& t = icon->transform();
        const glm::vec2 r1 = rng.InsideUnitCircle();
        const glm::vec2 r2 = rng.InsideUnitCircle();
        t.SetLocalPosition({landing.x + burst.startScatter * r1.x, landing.y + burst.startScatter * r1.y, 0.0f});
        // Keeps the icon invisible until its delayed grow begins.
        t.SetLocalScale(glm::vec3(0.0f));
        const float index = static_cast<float>(i);
        const glm::vec3 burstPoint{landing.x + r2.x * moveData.spawnRange, landing.y + r2.y * moveData.spawnRange, 0.0f};
        // Icons land at full size: a shrink after the landing would act on a pooled icon.
        engine::Scale(tw, t, glm::vec3(1.0f), moveData.spawnDuration).SetDelay(burst.growInterval * index);
        // This move and the next share the transform but don't overlap. For the third icon, at a
        // 0.036 s interval, the burst starts at 0.072 s and ends spawnDuration later, just when
        // the flight to zero begins.
        engine::LocalMove(tw, t, burstPoint, moveData.spawnDuration)
            .SetEase(engine::Ease::InOutSine)
            .SetDelay(burst.iconInterval * index);
        engine::LocalMove(tw, t, glm::vec3(0.0f), moveData.UIMoveDurtaion)
            .SetEase(engine::Ease::InCubic)
            .SetDelay(moveData.spawnDuration + burst.iconInterval * index)
            .OnComplete([this, icon] { ReturnIcon(icon); });
        ++_iconsInFlight;
    }
}

void CurrencyController::AddCurrencyWorldPosition(glm::vec3 worldPosition, int count, float added) {
    ScheduleShownChange(added);
    if (!currencyPool || !_rectTransform || !_camera || count <= 0) return;
    const glm::vec3 screen = _camera->WorldToScreenPoint(worldPosition);
    glm::vec2 start{0.0f};
    if (!_rectTransform->ScreenPointToLocalPoint(glm::vec2(screen), start)) return;
    engine::Random& rng = random();
    engine::TweenManager& tw = tweens();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = currencyPool->GetObjectFromPool();
        if (!icon) continue;
        engine::Transform& t = icon->transform();
        t.SetLocalPosition({start.x, start.y, 0.0f});
        const glm::vec2 r = rng.InsideUnitCircle();
        const glm::vec3 burstPoint{start.x + r.x * moveData.spawnRange, start.y + r.y * moveData.spawnRange, 0.0f};
        // The delay applies to the whole sequence, so the burst and the flight stay joined while
        // the icons start one after another.
        tw.Sequence()
            .Append(engine::LocalMove(tw, t, burstPoint, moveData.spawnDuration).SetEase(engine::Ease::InOutSine))
            .Append(engine::LocalMove(tw, t, glm::vec3(0.0f), moveData.UIMoveDurtaion).SetEase(engine::Ease::InSine))
            .SetDelay(burst.worldIconInterval * static_cast<float>(i))
            .SetLink(icon)
            .OnComplete([this, icon] { ReturnIcon(icon); });
        // The shrink is outside the sequence, so it has no stagger: it begins at once, even for
        // icons still waiting to move.
        engine::Scale(tw, t, glm::vec3(burst.worldShrinkScale), moveData.scaleDuration).SetEase(scaleEase);
        ++_iconsInFlight;
    }
}

void CurrencyController::ReturnIcon(engine::GameObject* icon) {
    --_iconsInFlight;
    // Ends tweens still running on the icon, such as a shrink whose scaleDuration outlasts the
    // flight; they would otherwise go on changing an icon that is back in the pool or reused.
    tweens().Kill(&icon->transform());
    currencyPool->SendToPool(icon, true);
}

void CurrencyController::OnEarnedViewport(CurrencyType type, glm::vec2 viewportPosition, int count, float amount) {
    if (type == currencyType) AddCurrencyViewPortPoint(viewportPosition, count, amount);
}

void CurrencyController::OnEarnedWorld(CurrencyType type, glm::vec3 worldPosition, int count, float amount) {
    if (type == currencyType) AddCurrencyWorldPosition(worldPosition, count, amount);
}

void CurrencyController::OnEarned(CurrencyType type, float amount) {
    if (type == currencyType) AddCurrencyNoAnim(amount);
}

void CurrencyController::OnSpent(CurrencyType type, float amount) {
    // Spending arrives as a positive amount and is negated here: 30 spent lowers both the shown
    // and the stored balance by 30.
    if (type == currencyType) AddCurrencyNoAnim(-amount);
}

} // namespace sk
