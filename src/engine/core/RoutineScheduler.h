#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace sk::engine {

class Component;
struct Time;

// Runs the scene's routines: starts them (synchronously up to their first wait),
// resumes them in the frame's routine step and end-of-frame step, and stops them.
// A stopped routine's coroutine frames are destroyed and never resumed again; a
// routine that stops itself while running is destroyed at its next wait.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` for `owner` (may be null). Returns an invalid handle when
    // the routine finished within its first run.
    RoutineHandle Start(Routine routine, Component* owner);
    // Stops one routine; harmless for finished or unknown handles.
    void Stop(RoutineHandle handle);
    // Stops every routine started for `owner`.
    void StopAll(const Component* owner);
    // Stops every routine.
    void StopAll();
    // True while the routine has not finished or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    // Number of running routines.
    int Count() const { return _liveCount; }

    // Frame steps, called by Scene::Step.
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Clock and frame used by the awaitables.
    const Time& GetTime() const { return _time; }
    bool InEndOfFrame() const { return _inEndOfFrame; }

private:
    struct Entry {
        Routine::Handle top{};
        Component* owner = nullptr;
        std::uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
    };

    bool IsReady(const Routine::promise_type& leaf, bool endOfFrame) const;
    void Resume(std::size_t index);
    void Kill(Entry& entry);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    int _liveCount = 0;
    int _depth = 0;  // nested resumes in progress
    bool _inEndOfFrame = false;
    bool _dirty = false;
};

}  // namespace sk::engine
