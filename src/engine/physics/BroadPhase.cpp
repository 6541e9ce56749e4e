/*
 * Narrows spatial queries to the colliders whose widened world boxes lie near them. Changes only
 * queue proxy ids and raise counters; the next Overlap or Sweep starts with BeginQuery, whose Sync
 * places the queued boxes before anything is visited. A placed proxy is listed either in the hash
 * grid's cells or in _everywhere, not in both. Both queries visit _everywhere first, then choose
 * between walking cells, scanning all proxies and, for long rays, descending the tree. Stamps keep
 * a collider reached by several routes from being visited twice, and _changes tells whether the
 * tree still matches the boxes.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FreeSlots.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace sk::engine {

namespace {

// Cell coordinates are packed into 21 bits each.
constexpr int kCellLimit = (1 << 20) - 1;
// A box over more cells than this is visited by every query instead.
constexpr long long kMaxCellsPerBox = 64;
// A sweep over more steps than this visits everything: never much dearer than testing all.
constexpr std::size_t kMinStepLimit = 64;
// A ray over more steps than this, among at least this many boxes, goes down the tree.
constexpr double kRayTreeSteps = 32;
constexpr std::size_t kRayTreeBoxes = 32;
// Items per leaf of the ray tree.
constexpr std::uint32_t kRayLeafSize = 4;

// The part [t0, t1] of the ray within [0, length] that lies in the box min..max; false when
// there is none.
bool ClipRay(const glm::vec3& start, const glm::vec3& direction, float length, const glm::vec3& min,
             const glm::vec3& max, float& t0, float& t1) {
    // Starts with the whole ray and cuts it by each axis's pair of planes. With start 0, direction
    // 1 and length 6 along an axis, a box from 4 to 8 leaves [4, 6].
    t0 = 0.0f;
    t1 = length;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes never crosses them: it misses if it starts outside them,
        // otherwise the axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(direction[i]) < 1e-12f) {
            if (start[i] < min[i] || start[i] > max[i]) return false;
            continue;
        }
        float a = (min[i] - start[i]) / direction[i];
        float b = (max[i] - start[i]) / direction[i];
        // A negative direction meets the max plane first, so the two distances are swapped into
        // entry and exit order.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Written as a negation so that a NaN counts as a miss too.
        if (!(t0 <= t1)) return false;
    }
    return true;
}

// Where the ray enters the box within [0, length], or false when it misses it.
bool RayEntersBox(const glm::vec3& start, const glm::vec3& direction, float length, const glm::vec3& min,
                  const glm::vec3& max, float& entry) {
    float exit = 0.0f;
    return ClipRay(start, direction, length, min, max, entry, exit);
}

// Widening for rounding and for the narrow tests' contact tolerance (1e-4).
float Margin(const glm::vec3& a, const glm::vec3& b) {
    // Float spacing grows with the size of a coordinate, so the margin follows the largest one: a
    // reach of 100 gives 0.001 + 0.001 = 0.002.
    const float reach = std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z), std::abs(b.x), std::abs(b.y), std::abs(b.z)});
    return 1e-3f + reach * 1e-5f;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The cells min..max covers; false when outside the packable range (or not finite).
bool CellRange(const glm::vec3& min, const glm::vec3& max, glm::ivec3& lo, glm::ivec3& hi) {
    if (!Finite(min) || !Finite(max)) return false;
    for (int i = 0; i < 3; ++i) {
        // floor, not a cast, so that negative coordinates round down: -1 to 5 covers cells -1 to
        // 1, where truncation would merge -1 into cell 0.
        const float a = std::floor(min[i] / BroadPhase::kCellSize);
        const float b = std::floor(max[i] / BroadPhase::kCellSize);
        // Tested while still float, because converting an out-of-range float to int is undefined.
        if (!(a >= -kCellLimit && b <= kCellLimit)) return false;
        lo[i] = static_cast<int>(a);
        hi[i] = static_cast<int>(b);
    }
    return true;
}

long long CellCount(const glm::ivec3& lo, const glm::ivec3& hi) {
    // Needs 64 bits: the widest range CellRange accepts is 2^21 - 1 cells per axis, whose cube
    // still fits below 2^63. An empty range (0 to -1) counts as 0.
    long long count = 1;
    for (int i = 0; i < 3; ++i) count *= static_cast<long long>(hi[i]) - lo[i] + 1;
    return count;
}

std::uint64_t Key(int x, int y, int z) {
    constexpr std::uint64_t mask = (1u << 21) - 1;
    // Masking keeps the low 21 bits of the two's complement value, so -1 becomes 2097151.
    // Coordinates within kCellLimit therefore get distinct keys, with x in the top field, then y,
    // then z.
    return ((static_cast<std::uint64_t>(x) & mask) << 42) | ((static_cast<std::uint64_t>(y) & mask) << 21) |
           (static_cast<std::uint64_t>(z) & mask);
}

}  // namespace

// Puts the proxy at the head of its transform's chain, which TransformMoved walks to reach every
// collider on that transform. The box is not computed here; the id waits in _moved for the next
// query.
void BroadPhase::Add(Collider& collider, std::uint64_t order) {
    const std::uint32_t id = TakeSlot(_proxies, _free);
    Proxy& proxy = _proxies[id];
    proxy.collider = &collider;
    proxy.order = order;
    Transform& transform = collider.transform();
    proxy.nextOnTransform = transform._firstProxy;
    transform._firstProxy = id;
    collider._proxy = id;
    Bump(collider);
    _moved.push_back(id);
}

void BroadPhase::Remove(Collider& collider) {
    const std::uint32_t id = collider._proxy;
    // Ignores a collider that holds no slot or whose slot now belongs to another, so removing
    // twice does nothing the second time.
    if (id == kNone || id >= _proxies.size() || _proxies[id].collider != &collider) return;
    Unplace(id);
    // Off the transform's chain.
    Transform& transform = collider.transform();
    // Walks the links themselves rather than the proxies, so the head and a middle entry are
    // unlinked in the same way.
    for (std::uint32_t* link = &transform._firstProxy; *link != kNone; link = &_proxies[*link].nextOnTransform) {
        if (*link == id) {
            *link = _proxies[id].nextOnTransform;
            break;
        }
    }
    // The slot may be handed out again, so no queued entry may keep naming it. The slot is reset
    // only after Unplace and the unlinking, which still read its fields.
    std::erase(_moved, id);
    ++_changes;
    _proxies[id] = Proxy{};
    _proxies[id].moved = false;
    collider._proxy = kNone;
    _free.push_back(id);
}

void BroadPhase::ShapeChanged(const Collider& collider) {
    const std::uint32_t id = collider._proxy;
    if (id == kNone || id >= _proxies.size() || _proxies[id].collider != &collider) return;
    // Done even when the proxy is already queued, since each change must give a new pose version.
    // Only the queue entry is limited to one by the moved flag.
    Bump(*_proxies[id].collider);
    if (_proxies[id].moved) return;
    _proxies[id].moved = true;
    _moved.push_back(id);
}

void BroadPhase::TransformMoved(std::uint32_t firstProxy) {
    // A transform without colliders passes kNone and the loop ends at once.
    for (std::uint32_t id = firstProxy; id != kNone && id < _proxies.size(); id = _proxies[id].nextOnTransform) {
        Proxy& proxy = _proxies[id];
        if (!proxy.collider) continue;
        Bump(*proxy.collider);
        if (proxy.moved) continue;
        proxy.moved = true;
        _moved.push_back(id);
    }
}

void BroadPhase::Sync() {
    // However often a collider changed between two queries, its box is computed once here.
    // Clearing the flag lets the next change queue it again.
    for (const std::uint32_t id : _moved) {
        Proxy& proxy = _proxies[id];
        if (!proxy.collider || !proxy.moved) continue;
        proxy.moved = false;
        Place(id);
    }
    _moved.clear();
}

void BroadPhase::Place(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    const Bounds bounds = proxy.collider->WorldBounds();
    const glm::vec3 min = bounds.Min(), max = bounds.Max();
    const float margin = Margin(min, max);
    glm::ivec3 lo, hi;
    // CellCount must come second, as lo and hi are only filled when CellRange succeeds. A box 20
    // units wide on each axis spans at least 5 cells each way, 125 in all, which is over 64, so it
    // goes to _everywhere.
    const bool fits = CellRange(min - margin, max + margin, lo, hi) && CellCount(lo, hi) <= kMaxCellsPerBox;
    // Stored before the early return below, because the ray tree reads these boxes and they can
    // shift without leaving their cells.
    proxy.boxMin = min - margin;
    proxy.boxMax = max + margin;
    if (fits && !proxy.everywhere && lo == proxy.lo && hi == proxy.hi) return;  // same cells
    // Must run while proxy.lo and proxy.hi still hold the old range, which says where the id is
    // listed.
    Unplace(id);
    if (!fits) {
        proxy.everywhere = true;
        _everywhere.push_back(id);
        return;
    }
    proxy.lo = lo;
    proxy.hi = hi;
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) _cells[Key(x, y, z)].push_back(id);
    // Uses hi + 1 to reach the far edge of the last cell: cells -1 to 1 span -4 to 8.
    const glm::vec3 cellMin = glm::vec3(lo) * kCellSize, cellMax = glm::vec3(hi + 1) * kCellSize;
    // The first box placed in an empty grid restarts the world box; later ones only widen it.
    // Removals do not shrink it, so it may be larger than needed but still encloses every placed
    // box.
    if (_placed++ == 0) {
        _worldMin = cellMin;
        _worldMax = cellMax;
    } else {
        _worldMin = glm::min(_worldMin, cellMin);
        _worldMax = glm::max(_worldMax, cellMax);
    }
}

void BroadPhase::Unplace(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    if (proxy.everywhere) {
        std::erase(_everywhere, id);
        proxy.everywhere = false;
        return;
    }
    // lo above hi marks a proxy that is listed in no cell, so there is nothing to take out and
    // _placed must not drop.
    if (proxy.lo.x > proxy.hi.x) return;
    for (int x = proxy.lo.x; x <= proxy.hi.x; ++x)
        for (int y = proxy.lo.y; y <= proxy.hi.y; ++y)
            for (int z = proxy.lo.z; z <= proxy.hi.z; ++z) {
                const auto cell = _cells.find(Key(x, y, z));
                if (cell == _cells.end()) continue;
                std::vector<std::uint32_t>& ids = cell->second;
                // Order within a cell has no meaning, so the last id fills the gap instead of
                // shifting the rest.
                const auto it = std::find(ids.begin(), ids.end(), id);
                if (it != ids.end()) {
                    *it = ids.back();
                    ids.pop_back();
                }
                // Dropping empty cells keeps the map from growing as colliders travel.
                if (ids.empty()) _cells.erase(cell);
            }
    proxy.lo = glm::ivec3(0);
    proxy.hi = glm::ivec3(-1);
    --_placed;
}

void BroadPhase::BeginQuery() {
    Sync();
    // A new stamp makes all proxies unvisited without touching them. When the counter wraps to 0,
    // old stamps could match new ones, so they are all cleared and counting restarts at 1.
    if (++_stamp == 0) {
        for (Proxy& proxy : _proxies) proxy.stamp = 0;
        _stamp = 1;
    }
}

void BroadPhase::VisitOnce(std::uint32_t id, const Visit& visit) {
    Proxy& proxy = _proxies[id];
    // A collider listed in several cells is met several times but passed on once. The null check
    // skips free slots, which the scans over all proxies run into.
    if (proxy.stamp == _stamp || !proxy.collider) return;
    proxy.stamp = _stamp;
    visit(*proxy.collider, proxy.order);
}

void BroadPhase::VisitCells(const glm::vec3& min, const glm::vec3& max, const Visit& visit) {
    glm::ivec3 lo, hi;
    if (!CellRange(min, max, lo, hi)) {
        // Out of the grid's range: every placed collider, to be safe.
        for (std::uint32_t id = 0; id < _proxies.size(); ++id) VisitOnce(id, visit);
        return;
    }
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) {
                const auto cell = _cells.find(Key(x, y, z));
                if (cell == _cells.end()) continue;
                // Copied ids are not needed: visiting changes no cell.
                for (const std::uint32_t id : cell->second) VisitOnce(id, visit);
            }
}

void BroadPhase::Overlap(const glm::vec3& min, const glm::vec3& max, const Visit& visit) {
    BeginQuery();
    for (const std::uint32_t id : _everywhere) VisitOnce(id, visit);
    if (_placed == 0) return;
    const float margin = Margin(min, max);
    // Clipping to the world box keeps a huge query from walking cells where nothing is placed; if
    // nothing remains, no placed box can be met.
    const glm::vec3 lo = glm::max(min - margin, _worldMin), hi = glm::min(max + margin, _worldMax);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
    // A box over many cells: testing every collider is cheaper than the cells.
    glm::ivec3 a, b;
    // With 200 placed colliders, a clipped query of 40 units per axis covers at least 1000 cells,
    // so scanning the proxies takes less work.
    if (CellRange(lo, hi, a, b) && CellCount(a, b) > static_cast<long long>(_placed)) {
        for (std::uint32_t id = 0; id < _proxies.size(); ++id) VisitOnce(id, visit);
        return;
    }
    VisitCells(lo, hi, visit);
}

void BroadPhase::Sweep(const glm::vec3& start, const glm::vec3& direction, float length, const glm::vec3& half,
                       const Stop& stop, const Visit& visit) {
    BeginQuery();
    for (const std::uint32_t id : _everywhere) VisitOnce(id, visit);
    if (_placed == 0 || !(length >= 0.0f)) return;
    // The part of the sweep inside the grid's box (widened by the moving box).
    const float margin = Margin(start, half) + Margin(_worldMin, _worldMax);
    const glm::vec3 worldMin = _worldMin - half - margin, worldMax = _worldMax + half + margin;
    float t0 = 0.0f, t1 = 0.0f;
    // Clipping also turns an infinite length into a finite exit distance. An infinite sweep with a
    // zero direction stays infinite and ends here, before its steps are counted.
    if (!ClipRay(start, direction, length, worldMin, worldMax, t0, t1) || !std::isfinite(t1)) return;
    const double steps = std::ceil((static_cast<double>(t1) - t0) / kCellSize);
    // Only a ray with no thickness can use the tree, whose boxes are not widened by half. At 4
    // units a step, more than 32 steps means over 128 units inside the grid.
    if (half == glm::vec3(0.0f) && steps > kRayTreeSteps && _placed >= kRayTreeBoxes) {
        RayThroughTree(start, direction, length, stop, visit);
        return;
    }
    // The limit follows the number of placed boxes: with 100 placed, a sweep of more than 100
    // steps scans all proxies instead.
    if (steps > static_cast<double>(std::max(kMinStepLimit, _placed))) {
        for (std::uint32_t id = 0; id < _proxies.size(); ++id) VisitOnce(id, visit);
        return;
    }
    // At least one step, since a sweep of zero length still has to visit the cells around its
    // start.
    const int count = std::max(1, static_cast<int>(steps));
    for (int k = 0; k < count; ++k) {
        // Computed from k rather than summed up, so rounding errors do not build up along the
        // sweep.
        const float a = t0 + static_cast<float>(k) * kCellSize;
        if (a > t1) break;
        // Asked before each step, so hits found by earlier visits can end the sweep. An empty stop
        // means the sweep runs its full length.
        if (stop && stop(a)) return;
        const float b = std::min(t1, a + kCellSize);
        const glm::vec3 p = start + direction * a, q = start + direction * b;
        const float m = Margin(p, q) + margin;
        // Takes the cells around the whole segment p to q, widened by the moving box. Neighbouring
        // steps share cells, and the stamps filter out the repeats.
        VisitCells(glm::min(p, q) - half - m, glm::max(p, q) + half + m, visit);
    }
}

void BroadPhase::BuildRayTree() {
    std::vector<RayItem> items;
    for (std::uint32_t id = 0; id < _proxies.size(); ++id) {
        const Proxy& proxy = _proxies[id];
        // Leaves out the _everywhere proxies, which Sweep has already visited, and those not
        // placed.
        if (!proxy.collider || proxy.everywhere || proxy.lo.x > proxy.hi.x) continue;
        items.push_back(RayItem{id, (proxy.boxMin + proxy.boxMax) * 0.5f});
    }
    _rayNodes.clear();
    if (!items.empty()) BuildRayNode(items, 0, static_cast<std::uint32_t>(items.size()));
    _rayItems.resize(items.size());
    // Copied only after the build, because building reorders items and the leaves refer to the
    // final positions.
    for (std::size_t i = 0; i < items.size(); ++i) _rayItems[i] = items[i].id;
    _rayTreeAt = _changes;
}

// Builds the node for items [begin, end), which must not be empty, and returns its index. The node
// is reached by index throughout, since the recursive calls add nodes and may move the vector's
// storage.
std::uint32_t BroadPhase::BuildRayNode(std::vector<RayItem>& items, std::uint32_t begin, std::uint32_t end) {
    const auto index = static_cast<std::uint32_t>(_rayNodes.size());
    _rayNodes.emplace_back();
    glm::vec3 min = _proxies[items[begin].id].boxMin, max = _proxies[items[begin].id].boxMax;
    glm::vec3 low = items[begin].centre, high = low;
    for (std::uint32_t i = begin + 1; i < end; ++i) {
        min = glm::min(min, _proxies[items[i].id].boxMin);
        max = glm::max(max, _proxies[items[i].id].boxMax);
        low = glm::min(low, items[i].centre);
        high = glm::max(high, items[i].centre);
    }
    _rayNodes[index].min = min;
    _rayNodes[index].max = max;
    if (end - begin <= kRayLeafSize) {
        _rayNodes[index].first = begin;
        _rayNodes[index].count = end - begin;
        return index;
    }
    // Halves by the centres along their widest spread.
    const glm::vec3 spread = high - low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    // Splitting by count keeps both halves non-empty, so the recursion ends even when all centres
    // coincide: 5 items become 2 and 3.
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [axis](const RayItem& a, const RayItem& b) { return a.centre[axis] < b.centre[axis]; });
    // The left child is built straight after its parent and so lands at index + 1. Only the right
    // child's index needs storing.
    BuildRayNode(items, begin, middle);
    const std::uint32_t right = BuildRayNode(items, middle, end);
    _rayNodes[index].first = right;
    return index;
}

void BroadPhase::RayThroughTree(const glm::vec3& start, const glm::vec3& direction, float length, const Stop& stop,
                                const Visit& visit) {
    // Any change since the last build makes the tree stale, including a removal whose slot may
    // have been reused.
    if (_rayTreeAt != _changes) BuildRayTree();
    if (_rayNodes.empty()) return;
    // Nearer child first; a node the ray enters beyond where it may stop is left out.
    _rayStack.clear();
    float entry = 0.0f;
    if (RayEntersBox(start, direction, length, _rayNodes[0].min, _rayNodes[0].max, entry)) _rayStack.emplace_back(0, entry);
    while (!_rayStack.empty()) {
        const auto [index, at] = _rayStack.back();
        _rayStack.pop_back();
        // Skips this node but keeps going, as the stack is not sorted by distance. A node entered
        // at 9 may lie above one entered at 6 that is still worth visiting.
        if (stop && stop(at)) continue;
        const RayNode& node = _rayNodes[index];
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) VisitOnce(_rayItems[i], visit);
            continue;
        }
        const std::uint32_t children[2] = {index + 1, node.first};
        float entries[2];
        bool hit[2];
        for (int c = 0; c < 2; ++c)
            hit[c] = RayEntersBox(start, direction, length, _rayNodes[children[c]].min, _rayNodes[children[c]].max, entries[c]);
        // Entries are compared only when both children are hit, because a missed child's value is
        // no real entry distance.
        const int nearer = hit[0] && hit[1] ? (entries[1] < entries[0] ? 1 : 0) : hit[0] ? 0 : 1;
        const int farther = 1 - nearer;
        // The farther child is pushed first so that the nearer one is popped next; its hits may
        // then let stop rule out the farther one.
        if (hit[farther]) _rayStack.emplace_back(children[farther], entries[farther]);
        if (hit[nearer]) _rayStack.emplace_back(children[nearer], entries[nearer]);
    }
}

}  // namespace sk::engine
