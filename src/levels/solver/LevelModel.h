#pragma once

#include "levels/ColorTypes.h"

#include <cstdint>
#include <string>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace sk::engine {
class GameObject;
}

namespace sk {

class HeadlessLevel;
class RollerHolder;

// One position of a level between moves, when nothing is flying or knitting.
struct SolverState {
    std::uint64_t remaining = 0;  // bit i: stand i of the record is still there
    ColorTypes color = ColorTypes::Blue;  // the chain's open colour
    bool empty = false;           // the chain has no open colour yet
    bool rainbowPass = false;     // the spool that last began knitting was a rainbow spool
    std::int8_t charges = 0;      // chest charges left
    std::int8_t camera = 0;       // camera entry in use

    bool operator==(const SolverState&) const = default;
};

struct SolverStateHash {
    std::size_t operator()(const SolverState& s) const;
};

// What a move led to once its spool has been knitted and the level-end checks have run.
enum class MoveOutcome { Continue, Won, Lost };

// One move from a position: a tap on a stand (record index) or on the chest.
struct SolverStep {
    static constexpr int Chest = -1;
    int stand = Chest;
    SolverState next;
    MoveOutcome outcome = MoveOutcome::Continue;
};

// The move graph of a level, asked of the real game: a started headless level is frozen
// (no frames run) and set to each position by switching the removed stands off, giving the
// spools the free state the cover test gives them and putting the camera at its height. The
// cover test, the visibility rays, the tap ray, the chain rule, the chest's tally and the fail
// rule are the game's own; the model adds only what happens over frames in between (the
// rainbow pass, the level-end count, the descent cursor, the fail rule run again once a
// descent it waited for has ended). Positions and moves are memoized.
class LevelModel {
public:
    static constexpr int MaxStands = 64;

    // Freezes `game`, which must have started and must outlive the model.
    explicit LevelModel(HeadlessLevel& game);
    ~LevelModel();
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    // Whether the level fits the model (at most MaxStands stands); else Error() says why.
    bool Valid() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

    // The position play starts from.
    const SolverState& Start() const { return _start; }
    // Every move the player has from `state`, stands in record order, then the chest.
    const std::vector<SolverStep>& Moves(const SolverState& state);
    int StandCount() const { return static_cast<int>(_stands.size()); }
    // Positions whose moves have been worked out.
    std::size_t PositionCount() const { return _moves.size(); }

    // What the game sees with a set of stands left at a camera entry.
    struct View {
        std::uint64_t free = 0;      // the cover test lets the spool be picked
        std::uint64_t visible = 0;   // IsVisible from the game camera
        std::uint64_t tappable = 0;  // a tap at the spool's screen point hits this spool
        bool seesAny = false;        // CanSeeAnyRollerHolder
        bool chestTappable = false;  // a tap at the chest hits it
        int tally = -1;              // the colour the chest would release, -1 for none
    };
    // The view with the stands of `remaining` left and the camera at entry `camera`.
    const View& ViewAt(std::uint64_t remaining, int camera) { return ViewOf(remaining, camera); }

private:
    struct Stand {
        RollerHolder* holder = nullptr;
        engine::GameObject* object = nullptr;
        glm::vec3 spoolPosition{0.0f};
        bool freeAtStart = false;
        bool wild = false;
        ColorTypes first = ColorTypes::Blue;
    };
    struct Follower {
        engine::GameObject* object = nullptr;
        glm::vec3 position{0.0f};
    };

    const View& ViewOf(std::uint64_t remaining, int camera);
    void SetWorld(std::uint64_t remaining, int camera);
    void SetFree(std::uint64_t remaining, std::uint64_t free);
    // The object a tap at a world point's screen position hits first, or null.
    engine::GameObject* Tapped(const glm::vec3& world) const;
    // The fail rule as the stand `removing` goes (-1: after a descent, nothing going):
    // Ends, Waits for the descent, or Continues.
    enum class Verdict : std::uint8_t { Continues, Ends, Waits };
    Verdict FailRule(std::uint64_t remaining, int removing, ColorTypes color, int camera);
    bool Lost(std::uint64_t remaining, int removing, ColorTypes color, int camera);
    int CameraAfterRemoval(std::uint64_t remaining, int camera);
    std::vector<SolverStep> Work(const SolverState& state);

    HeadlessLevel& _game;
    std::vector<Stand> _stands;
    std::vector<Follower> _followers;
    std::vector<RollerHolder*> _fullList;
    engine::GameObject* _rig = nullptr;
    float _rigHeight = 0.0f;
    std::vector<float> _heights;
    std::uint64_t _world = 0;
    int _worldCamera = -1;
    SolverState _start;
    std::string _error;
    std::map<std::pair<std::uint64_t, int>, View> _views;
    std::map<std::tuple<std::uint64_t, int, int, int>, Verdict> _verdicts;
    std::unordered_map<SolverState, std::vector<SolverStep>, SolverStateHash> _moves;
};

} // namespace sk
