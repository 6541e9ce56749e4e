#include "levels/solver/LevelModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/CameraController.h"
#include "levels/LevelData.h"
#include "levels/solver/HeadlessLevel.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/CameraMover.h"
#include "puzzle/DownWardsMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"

#include <bit>

namespace sk {

namespace {

constexpr std::uint64_t Bit(int i) { return std::uint64_t{1} << i; }

} // namespace

std::size_t SolverStateHash::operator()(const SolverState& s) const {
    std::uint64_t h = s.remaining * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(s.color) << 1) | (s.empty ? 1u : 0u);
    h ^= static_cast<std::uint64_t>(s.rainbowPass) << 9;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint8_t>(s.charges)) << 17;
    h ^= static_cast<std::uint64_t>(static_cast<std::uint8_t>(s.camera)) << 25;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

LevelModel::LevelModel(HeadlessLevel& game) : _game(game) {
    const GameSceneObjects& objects = game.Objects();
    if (game.StandCount() > MaxStands) {
        _error = "the model takes at most " + std::to_string(MaxStands) + " stands";
        return;
    }
    for (int i = 0; i < game.StandCount(); ++i) {
        RollerHolder* holder = game.Stand(i);
        Stand stand;
        stand.holder = holder;
        stand.object = &holder->gameObject();
        stand.spoolPosition = holder->GetRoller()->transform().Position();
        stand.freeAtStart = holder->GetRoller()->EnableToPick();
        stand.wild = holder->GetRoller()->GetIsWildState();
        stand.first = holder->firstColorType;
        _stands.push_back(stand);
    }
    _fullList = objects.rollerManager->rollerHolderList;
    _world = _stands.size() == MaxStands ? ~std::uint64_t{0} : Bit(StandCount()) - 1;

    for (const CameraMoveData& entry : game.Level().cameraMoveDataList) _heights.push_back(entry.cameraPosY);
    _rig = game.Scene().Find("CameraRig");
    if (_rig) _rigHeight = _rig->transform().Position().y;
    std::vector<DownWardsMover*> followers;
    game.Scene().FindObjectsOfType(followers);
    for (DownWardsMover* follower : followers)
        _followers.push_back({&follower->gameObject(), follower->transform().Position()});

    const RollerManager& manager = *objects.rollerManager;
    _start.remaining = _world;
    _start.color = manager.lastColorType;
    _start.empty = manager.isEmpty;
    _start.rainbowPass = manager.isWildColor;
    _start.charges = static_cast<std::int8_t>(objects.rollerSpawner ? objects.rollerSpawner->count : 0);
    _start.camera = static_cast<std::int8_t>(game.Level().currentCameraMoveDataIndex);
    _worldCamera = _start.camera;
}

LevelModel::~LevelModel() {
    SetWorld(_start.remaining, _start.camera);
    for (const Stand& stand : _stands) stand.holder->GetRoller()->SetEnableToPick(stand.freeAtStart);
    _game.Objects().rollerManager->rollerHolderList = _fullList;
}

void LevelModel::SetWorld(std::uint64_t remaining, int camera) {
    if (remaining != _world) {
        for (int i = 0; i < StandCount(); ++i) {
            const bool present = (remaining & Bit(i)) != 0;
            if (present != ((_world & Bit(i)) != 0)) _stands[static_cast<std::size_t>(i)].object->SetActive(present);
        }
        std::vector<RollerHolder*>& list = _game.Objects().rollerManager->rollerHolderList;
        list.clear();
        for (int i = 0; i < StandCount(); ++i)
            if (remaining & Bit(i)) list.push_back(_stands[static_cast<std::size_t>(i)].holder);
        _world = remaining;
    }
    if (camera != _worldCamera && _rig && camera >= 0 && camera < static_cast<int>(_heights.size())) {
        // The rig at the entry's height; followers keep their place on screen.
        const float shift = _heights[static_cast<std::size_t>(camera)] - _rigHeight;
        glm::vec3 at = _rig->transform().Position();
        at.y = _heights[static_cast<std::size_t>(camera)];
        _rig->transform().SetPosition(at);
        for (const Follower& follower : _followers)
            follower.object->transform().SetPosition(follower.position + glm::vec3(0.0f, shift, 0.0f));
        _worldCamera = camera;
    }
    if (const CameraController* rig = _game.Objects().cameraController; rig && rig->brain) rig->brain->UpdateState();
}

void LevelModel::SetFree(std::uint64_t remaining, std::uint64_t free) {
    for (int i = 0; i < StandCount(); ++i)
        if (remaining & Bit(i)) _stands[static_cast<std::size_t>(i)].holder->GetRoller()->SetEnableToPick((free & Bit(i)) != 0);
}

engine::GameObject* LevelModel::Tapped(const glm::vec3& world) const {
    // The input's ray: from the main camera through the point's screen position.
    const engine::Camera* camera = engine::Camera::Main(_game.Scene());
    if (!camera) return nullptr;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    engine::RaycastHit hit;
    if (!_game.Scene().physics().Raycast(ray.origin, ray.direction, engine::Physics::kInfinity,
                                         engine::Physics::kDefaultRaycastLayers, &hit))
        return nullptr;
    return &hit.collider->gameObject();
}

const LevelModel::View& LevelModel::ViewOf(std::uint64_t remaining, int camera) {
    const auto key = std::make_pair(remaining, camera);
    if (auto it = _views.find(key); it != _views.end()) return it->second;
    SetWorld(remaining, camera);
    View view;
    for (int i = 0; i < StandCount(); ++i) {
        if (!(remaining & Bit(i))) continue;
        const Stand& stand = _stands[static_cast<std::size_t>(i)];
        // A freed spool is never covered again, and covers only go away: free now is free at
        // start or nothing above within the cover test's reach.
        const BoxDebug* cover = stand.holder->GetBoxDebug();
        if (stand.freeAtStart || (cover && !cover->CastUp(nullptr))) view.free |= Bit(i);
    }
    SetFree(remaining, view.free);
    for (int i = 0; i < StandCount(); ++i) {
        if (!(remaining & Bit(i))) continue;
        const Roller& roller = *_stands[static_cast<std::size_t>(i)].holder->GetRoller();
        if (roller.IsVisible()) view.visible |= Bit(i);
        // The input takes the spool of the object hit, or of the body it belongs to.
        const engine::GameObject* hit = Tapped(roller.transform().Position());
        if (hit && hit->GetComponentInParent<Roller>() == &roller) view.tappable |= Bit(i);
    }
    // Rendered in view: the engine's culling, as in the frame before the check.
    _game.Render().BuildFrame(_game.Scene());
    const GameSceneObjects& objects = _game.Objects();
    view.seesAny = objects.rollerManager->CanSeeAnyRollerHolder();
    if (const RollerSpawner* chest = objects.rollerSpawner) {
        const auto tally = chest->CountVisibleColors();
        if (!tally.empty()) view.tally = static_cast<int>(tally.front().colorTypes);
        const engine::GameObject* hit = Tapped(chest->transform().Position());
        view.chestTappable = hit && hit->GetComponent<RollerSpawner>() == chest;
    }
    return _views.emplace(key, view).first->second;
}

LevelModel::Verdict LevelModel::FailRule(std::uint64_t remaining, int removing, ColorTypes color, int camera) {
    const auto key = std::make_tuple(remaining, removing, static_cast<int>(color), camera);
    if (auto it = _verdicts.find(key); it != _verdicts.end()) return it->second;
    const View view = ViewOf(remaining, camera);
    SetWorld(remaining, camera);
    SetFree(remaining, view.free);
    // Rendered in view, for the rule's own look at whether a descent is due.
    _game.Render().BuildFrame(_game.Scene());

    // The check runs as the knitted spool's stand goes: the stand is still in the list and in
    // place, its spool sits at the knitting spot, taken. A taken spool stays free to pick, so a
    // taken rainbow spool still saves the level; any other taken spool is passed over.
    const GameSceneObjects& objects = _game.Objects();
    RollerManager& manager = *objects.rollerManager;
    const Stand* stand = removing >= 0 ? &_stands[static_cast<std::size_t>(removing)] : nullptr;
    Roller* roller = stand ? stand->holder->GetRoller() : nullptr;
    if (roller) {
        if (!stand->wild) roller->SetEnableToPick(false);
        if (manager.rollerMoveTarget) roller->transform().SetPosition(manager.rollerMoveTarget->Position());
    }
    manager.lastColorType = color;
    const std::int32_t charges = objects.rollerSpawner ? objects.rollerSpawner->count : 0;
    if (objects.rollerSpawner) objects.rollerSpawner->count = 0;
    objects.gameplayController->SetIsActive(true);
    objects.levelEndStateController->levelHasEnded = false;
    // The descent cursor at this entry, as the game has it between moves.
    LevelData& level = _game.Level();
    CameraMover* mover = objects.cameraMover;
    const std::int32_t index = level.currentCameraMoveDataIndex;
    const float height = mover ? mover->currentHeight : 0.0f;
    level.currentCameraMoveDataIndex = camera;
    if (mover && camera >= 0 && camera < static_cast<int>(_heights.size()))
        mover->currentHeight = _heights[static_cast<std::size_t>(camera)];

    manager.CheckLevelFailState(stand ? stand->holder : nullptr);
    const Verdict verdict = objects.levelEndStateController->levelHasEnded ? Verdict::Ends
                            : manager.IsFailCheckWaiting()                 ? Verdict::Waits
                                                                           : Verdict::Continues;

    // Back as it was: a waiting check is dropped as a level load drops it.
    if (verdict == Verdict::Waits) {
        const bool empty = manager.isEmpty;
        manager.LoadEvents();
        manager.isEmpty = empty;
        if (mover) mover->AfterGlide(nullptr);
    }
    level.currentCameraMoveDataIndex = index;
    if (mover) mover->currentHeight = height;
    objects.levelEndStateController->levelHasEnded = false;
    objects.gameplayController->SetIsActive(true);
    if (objects.rollerSpawner) objects.rollerSpawner->count = charges;
    if (roller) {
        roller->transform().SetPosition(stand->spoolPosition);
        roller->SetEnableToPick((view.free & Bit(removing)) != 0);
    }
    _verdicts.emplace(key, verdict);
    return verdict;
}

bool LevelModel::Lost(std::uint64_t remaining, int removing, ColorTypes color, int camera) {
    switch (FailRule(remaining, removing, color, camera)) {
    case Verdict::Continues: return false;
    case Verdict::Ends: return true;
    case Verdict::Waits: break;
    }
    // The rule runs again once the stand has gone and the camera has come down; with no
    // glide it runs at the removal, where nothing has changed, and the level is lost.
    const std::uint64_t after = remaining & ~Bit(removing);
    const int below = CameraAfterRemoval(after, camera);
    if (below == camera || _heights[static_cast<std::size_t>(below)] == _heights[static_cast<std::size_t>(camera)])
        return true;
    return FailRule(after, -1, color, below) != Verdict::Continues;
}

int LevelModel::CameraAfterRemoval(std::uint64_t remaining, int camera) {
    // The descent: one entry down once no remaining spool can be seen; no entry left, stay.
    if (!_game.Level().hasMultiplerFloors || remaining == 0) return camera;
    if (ViewOf(remaining, camera).seesAny) return camera;
    const int next = camera + 1;
    return next < static_cast<int>(_heights.size()) ? next : camera;
}

const std::vector<SolverStep>& LevelModel::Moves(const SolverState& state) {
    if (auto it = _moves.find(state); it != _moves.end()) return it->second;
    std::vector<SolverStep> steps = Work(state);
    return _moves.emplace(state, std::move(steps)).first->second;
}

std::vector<SolverStep> LevelModel::Work(const SolverState& state) {
    std::vector<SolverStep> steps;
    const View view = ViewOf(state.remaining, state.camera);
    const int counted = _game.Level().rollerHolderCount;

    for (int i = 0; i < StandCount(); ++i) {
        const std::uint64_t bit = Bit(i);
        if (!(state.remaining & bit) || !(view.free & bit) || !(view.tappable & bit)) continue;
        const Stand& stand = _stands[static_cast<std::size_t>(i)];
        SolverState next = state;
        const PickResult pick =
            Pick(ChainState{state.empty, state.color, state.rainbowPass}, RollerManager::ColoursOf(*stand.holder), stand.wild);
        if (!pick.taken) continue;
        next.color = pick.chain.lastColorType;
        next.empty = pick.chain.isEmpty;
        // A rainbow spool's knitting gives the next spool a pass; any other spool's ends it.
        next.rainbowPass = stand.wild;
        next.remaining = state.remaining & ~bit;
        const int taken = StandCount() - std::popcount(next.remaining);
        SolverStep step{i, next, MoveOutcome::Continue};
        if (std::max(0, counted - taken) == 0) {
            step.outcome = MoveOutcome::Won;
        } else if (state.charges == 0 && Lost(state.remaining, i, next.color, state.camera)) {
            step.outcome = MoveOutcome::Lost;
        } else {
            step.next.camera = static_cast<std::int8_t>(CameraAfterRemoval(next.remaining, state.camera));
        }
        steps.push_back(step);
    }

    // The chest: a charge, a free visible stand to take the colour from, and a tap that hits it.
    if (state.charges > 0 && state.remaining != 0 && view.tally >= 0 && view.chestTappable) {
        SolverState next = state;
        next.charges = static_cast<std::int8_t>(state.charges - 1);
        next.color = static_cast<ColorTypes>(view.tally);
        next.empty = false;
        next.rainbowPass = false;
        // The released spool's stand goes without changing the stands in view.
        next.camera = static_cast<std::int8_t>(CameraAfterRemoval(next.remaining, state.camera));
        steps.push_back({SolverStep::Chest, next, MoveOutcome::Continue});
    }
    return steps;
}

} // namespace sk
