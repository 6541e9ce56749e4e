/*
 * Keeps started routines in a list and drives each through its innermost suspended frame. Start
 * runs a routine to its first wait, ResumeFrame and ResumeEndOfFrame resume those whose wait is
 * over, and Stop ends them. Start and Stop can be called from inside a running routine, so
 * finished entries are only emptied and marked dirty; the list is compacted once _depth is back at
 * zero.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace sk::engine {

namespace {

// Timed waits end when the clock is within this of the target, so that waits
// that are a whole number of fixed steps are not pushed a frame late by rounding.
constexpr double kTimeEpsilon = 1e-5;

// Follows the child links to the frame that holds the actual wait; the frames above it only wait
// for their child.
Routine::Handle Leaf(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) { _entries.reserve(64); }

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : _entries) Kill(e);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto& promise = h.promise();
    promise.scheduler = this;
    promise.wait = RoutineWait::None;
    promise.frame = _time.frameCount;
    const std::uint64_t id = _nextId++;
    _entries.push_back(Entry{h, owner, id, false, false});
    ++_liveCount;
    if (owner) ++owner->_routineCount;
    // The entry is pushed before the first run, so the routine can already be found and stopped
    // from its own body.
    Resume(_entries.size() - 1);
    if (_depth == 0 && _dirty) Compact();
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

// Takes an index, not a reference: the resumed code may start routines and so reallocate _entries.
void RoutineScheduler::Resume(std::size_t index) {
    _entries[index].running = true;
    ++_depth;
    Routine::Handle h = Leaf(_entries[index].top);
    h.resume();
    // A finished inner routine hands control back to the one awaiting it.
    while (!_entries[index].stopRequested && h.done() && h != _entries[index].top) {
        Routine::Handle parent = h.promise().parent;
        // Cleared before the parent runs, since the parent may await another routine and set child
        // anew, and the old link would point to a destroyed frame.
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        h = parent;
        h.resume();  // destroys the finished inner frame on the way
    }
    --_depth;
    Entry& e = _entries[index];
    e.running = false;
    if (e.stopRequested || e.top.done()) Kill(e);
}

void RoutineScheduler::Kill(Entry& entry) {
    if (entry.owner) {
        --entry.owner->_routineCount;
        entry.owner = nullptr;
    }
    if (entry.top) {
        // The handle is taken out and the count lowered before destroy, because destructors of the
        // routine's locals may call back into the scheduler.
        Routine::Handle top = std::exchange(entry.top, {});
        --_liveCount;
        top.destroy();
    }
    _dirty = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (Entry& e : _entries) {
        if (e.id != handle.id || !e.top) continue;
        if (e.running) {
            // Stopping itself: it is destroyed when it next suspends.
            e.stopRequested = true;
            // The owner is released now, so the later Kill neither counts down twice nor touches
            // an owner that may be gone.
            if (e.owner) {
                --e.owner->_routineCount;
                e.owner = nullptr;
            }
        } else {
            Kill(e);
        }
        break;
    }
    if (_depth == 0 && _dirty) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->_routineCount == 0) return;
    // Raising _depth stops the inner Stop calls from compacting, which would shift the entries
    // under the index.
    ++_depth;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].owner == owner) Stop(RoutineHandle{_entries[i].id});
    --_depth;
    if (_depth == 0 && _dirty) Compact();
}

void RoutineScheduler::StopAll() {
    ++_depth;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].top) Stop(RoutineHandle{_entries[i].id});
    --_depth;
    if (_depth == 0 && _dirty) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.Valid()) return false;
    for (const Entry& e : _entries)
        if (e.id == handle.id) return e.top && !e.stopRequested;
    return false;
}

bool RoutineScheduler::IsReady(const Routine::promise_type& leaf, bool endOfFrame) const {
    const std::int64_t frame = _time.frameCount;
    if (endOfFrame) return leaf.wait == RoutineWait::EndOfFrame && frame >= leaf.frame;
    // Waits begun in this frame are not ready yet, even a WaitForSeconds of zero.
    if (frame <= leaf.frame) return false;
    switch (leaf.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: return true;
        // With a target of 2.5, a clock at 2.499995 already passes.
        case RoutineWait::Seconds: return _time.time + kTimeEpsilon >= leaf.until;
        case RoutineWait::SecondsRealtime: return _time.unscaledTime + kTimeEpsilon >= leaf.until;
        // An empty condition counts as met, here and for While, so it does not block the routine.
        case RoutineWait::Until: return !leaf.condition || leaf.condition();
        case RoutineWait::While: return !leaf.condition || !leaf.condition();
        case RoutineWait::EndOfFrame:
        case RoutineWait::Child: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    ++_depth;  // no compaction while walking the list
    // Routines started during the walk land past count; they have already run to their first wait.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].top || _entries[i].running) continue;
        if (IsReady(Leaf(_entries[i].top).promise(), false)) Resume(i);
    }
    --_depth;
    if (_depth == 0 && _dirty) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    _inEndOfFrame = true;
    ++_depth;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].top || _entries[i].running) continue;
        if (IsReady(Leaf(_entries[i].top).promise(), true)) Resume(i);
    }
    --_depth;
    _inEndOfFrame = false;
    if (_depth == 0 && _dirty) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const Entry& e) { return !e.top; });
    _dirty = false;
}

}  // namespace sk::engine
