/*
 * Answers ray, box-cast and overlap queries by testing exact world shapes. A query normalises its
 * input, then takes candidates from the grid or from the whole collider list, drops those
 * Considered refuses, and runs the shape test on what remains. Boxes go through slab or
 * separating-axis tests, while spheres and capsules are handled as a core point or segment with a
 * radius. Registration hands out rising ranks, which settle ties and keep both candidate routes in
 * the same order. Queries are const but share mutable scratch lists, so two of them must not run
 * at once on one Physics.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"

namespace sk::engine {

namespace {

// Direction components smaller than this count as zero, which keeps the slab and sweep divisions
// from blowing up.
constexpr float kParallel = 1e-8f;
constexpr float kContact = 1e-4f;  // conservative advancement stops this close
constexpr int kMaxAdvanceSteps = 96;

using Kind = ColliderShape::Kind;

// An oriented box: centre, unit axes (columns), half-size.
struct Obb {
    glm::vec3 center;
    glm::mat3 axes;
    glm::vec3 half;
};

// Projects p onto each box axis and clamps to the half-size. A point inside the box comes back as
// itself, so its distance is zero, not negative. With half-size 1, a local point (3, 0.5, 0) gives
// (1, 0.5, 0).
glm::vec3 ClosestPointOnObb(const Obb& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        // std::clamp needs its low bound at or below its high one, so half-sizes must not be
        // negative; the queries pass their own through glm::abs.
        const float e = std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
        q += box.axes[i] * e;
    }
    return q;
}

float DistancePointObb(const Obb& box, const glm::vec3& p) { return glm::length(p - ClosestPointOnObb(box, p)); }

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment with no length would divide by zero below; either end will do as the answer.
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest point of segment ab to the box; the distance along the segment is
// convex, so a golden-section search finds it.
glm::vec3 SegmentPointClosestToObb(const Obb& box, const glm::vec3& a, const glm::vec3& b) {
    if (glm::dot(b - a, b - a) < 1e-12f) return a;
    constexpr float kRatio = 0.618033988749895f;
    float lo = 0.0f, hi = 1.0f;
    // The two probes start at about 0.382 and 0.618. When the upper end drops to 0.618, the old
    // lower probe is already the new upper one, so each round costs a single distance call. Forty
    // rounds shrink the interval to about 4e-9, finer than a float near 1 can resolve.
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = DistancePointObb(box, a + (b - a) * x1), f2 = DistancePointObb(box, a + (b - a) * x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = DistancePointObb(box, a + (b - a) * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = DistancePointObb(box, a + (b - a) * x2);
        }
    }
    float best = (lo + hi) * 0.5f;
    // The ends win when the minimum sits on them.
    const float fa = DistancePointObb(box, a), fb = DistancePointObb(box, b);
    const float fm = DistancePointObb(box, a + (b - a) * best);
    // The search only closes in on 0 and 1 without probing them, so the ends are compared here. On
    // a tie an end wins, and the start wins over the other end.
    if (fa <= fm && fa <= fb) best = 0.0f;
    else if (fb <= fm) best = 1.0f;
    return a + (b - a) * best;
}

Obb ToObb(const ColliderShape& s) { return Obb{s.center, s.axes, s.halfExtents}; }

// Distance from the box to a round shape (sphere or capsule), and the shape's
// core point nearest the box.
float DistanceObbRound(const Obb& box, const ColliderShape& s, glm::vec3* corePoint) {
    // The radius is subtracted only after the nearest core point is found, so the result goes
    // negative on overlap. A core point inside the box gives exactly minus the radius.
    const glm::vec3 core = s.kind == Kind::Sphere ? s.center : SegmentPointClosestToObb(box, s.a, s.b);
    if (corePoint) *corePoint = core;
    return DistancePointObb(box, core) - s.radius;
}

// ---- rays ----

bool RayObb(const glm::vec3& o, const glm::vec3& d, const Obb& box, float& t, glm::vec3& normal) {
    // Clips the ray against the three pairs of box faces, keeping the latest entry and the
    // earliest exit. Along an axis with half-size 1, a start at -5 and direction +1 give entry 4
    // and exit 6. The ray misses once the entry passes the exit.
    float tMin = -Physics::kInfinity, tMax = Physics::kInfinity;
    glm::vec3 enterNormal(0.0f);
    const glm::vec3 p = o - box.center;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis = box.axes[i];
        const float e = glm::dot(axis, p);
        const float f = glm::dot(axis, d);
        if (std::abs(f) > kParallel) {
            float t1 = (-box.half[i] - e) / f;
            float t2 = (box.half[i] - e) / f;
            // Going along +axis the ray enters through the face at -half, whose outward normal is
            // -axis. Going the other way the two times come out reversed, so the swap also flips
            // the normal.
            glm::vec3 n = -axis;
            if (t1 > t2) {
                std::swap(t1, t2);
                n = axis;
            }
            if (t1 > tMin) {
                tMin = t1;
                enterNormal = n;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        } else if (std::abs(e) > box.half[i]) {
            return false;
        }
    }
    if (tMin < 0.0f) return false;  // starts inside, or behind
    t = tMin;
    normal = enterNormal;
    return true;
}

// Solves the quadratic for a unit d; any other length would make t wrong. From 5 units away,
// straight at a sphere of radius 1, b is -5, cc is 24 and disc is 1, so t is 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    // The origin is outside by now, so a ray heading away from the centre cannot hit.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Takes the nearest hit among the two end spheres and the cylinder between them. An end sphere's
// surface inside the body needs no filter: a ray from outside enters the body before it gets
// there, and the smaller t wins.
bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const ColliderShape& s, float& tOut) {
    if (glm::length(o - ClosestPointOnSegment(s.a, s.b, o)) <= s.radius) return false;  // starts inside
    float best = Physics::kInfinity;
    float t;
    if (RaySphere(o, d, s.a, s.radius, t)) best = std::min(best, t);
    if (RaySphere(o, d, s.b, s.radius, t)) best = std::min(best, t);
    const glm::vec3 ba = s.b - s.a;
    const float baba = glm::dot(ba, ba);
    if (baba > 1e-12f) {
        const glm::vec3 oa = o - s.a;
        const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        // The cylinder's quadratic, scaled by the squared segment length to avoid a square root
        // and a division. A falls to zero when the ray runs along the segment, and then only the
        // end spheres can be hit.
        const float A = baba - bard * bard;
        const float B = baba * glm::dot(d, oa) - baoa * bard;
        const float C = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = B * B - A * C;
        if (A > kParallel && h >= 0.0f) {
            t = (-B - std::sqrt(h)) / A;
            // The hit's position along the segment, scaled by its squared length. For a segment 2
            // long baba is 4, and a hit at its middle gives y = 2; values outside 0 to 4 lie past
            // the ends and belong to the end spheres.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y > 0.0f && y < baba) best = std::min(best, t);
        }
    }
    if (best == Physics::kInfinity) return false;
    tOut = best;
    return true;
}

bool RayShape(const glm::vec3& o, const glm::vec3& d, const ColliderShape& s, float& t, glm::vec3& normal) {
    switch (s.kind) {
        case Kind::Box: return RayObb(o, d, ToObb(s), t, normal);
        case Kind::Sphere:
            if (!RaySphere(o, d, s.center, s.radius, t)) return false;
            normal = glm::normalize(o + d * t - s.center);
            return true;
        case Kind::Capsule: {
            if (!RayCapsule(o, d, s, t)) return false;
            const glm::vec3 p = o + d * t;
            normal = glm::normalize(p - ClosestPointOnSegment(s.a, s.b, p));
            return true;
        }
    }
    return false;
}

// ---- boxes ----

// Separating-axis sweep of box `a` moving along unit `dir` against static box `b`.
// Returns false when they never touch within maxDistance or already overlap at the start.
bool SweepObbObb(const Obb& a, const glm::vec3& dir, float maxDistance, const Obb& b, float& tHit, glm::vec3& normal) {
    // Room for three face axes of each box and nine edge cross products.
    glm::vec3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) axes[count++] = a.axes[i];
    for (int i = 0; i < 3; ++i) axes[count++] = b.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(c);
            // Parallel edges give a cross product near zero that cannot be normalised. It can be
            // skipped, since the face axes already cover that case.
            if (len > 1e-5f) axes[count++] = c / len;
        }
    const glm::vec3 delta = b.center - a.center;
    float tFirst = -Physics::kInfinity, tLast = Physics::kInfinity;
    glm::vec3 firstNormal(0.0f);
    for (int k = 0; k < count; ++k) {
        const glm::vec3& L = axes[k];
        float rA = 0.0f, rB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            rA += std::abs(glm::dot(L, a.axes[i])) * a.half[i];
            rB += std::abs(glm::dot(L, b.axes[i])) * b.half[i];
        }
        const float R = rA + rB;
        const float s = glm::dot(L, delta);
        const float v = glm::dot(L, dir);
        if (std::abs(v) < kParallel) {
            if (std::abs(s) > R) return false;  // separated along an axis it never closes
            continue;
        }
        // Times at which the projections start and stop overlapping on this axis. Two cubes of
        // half-size 0.5 with centres 5 apart, closing head-on, have R = 1, s = 5 and v = 1, so
        // they touch at 4 and part at 6. The boxes meet only while all axes overlap, hence the
        // latest start and the earliest end.
        float t1 = (s - R) / v, t2 = (s + R) / v;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tFirst) {
            tFirst = t1;
            // The normal has to face the moving box, so it points against the motion along this
            // axis.
            firstNormal = v > 0.0f ? -L : L;
        }
        tLast = std::min(tLast, t2);
        if (tFirst > tLast) return false;
    }
    if (tFirst <= 0.0f || tFirst > maxDistance) return false;  // start overlap, behind, or too far
    tHit = tFirst;
    normal = firstNormal;
    return true;
}

// One axis with a gap proves the boxes apart; with none among the face and edge axes, they
// overlap. The comparison is strict, so boxes that just touch count as overlapping, as round
// shapes do in OverlapBox.
bool OverlapObbObb(const Obb& a, const Obb& b) {
    const glm::vec3 delta = b.center - a.center;
    auto separated = [&](const glm::vec3& L) {
        float rA = 0.0f, rB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            rA += std::abs(glm::dot(L, a.axes[i])) * a.half[i];
            rB += std::abs(glm::dot(L, b.axes[i])) * b.half[i];
        }
        return std::abs(glm::dot(L, delta)) > rA + rB;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 c = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(c);
            if (len > 1e-5f && separated(c / len)) return false;
        }
    return true;
}

// Conservative advancement of box `a` along unit `dir` toward a sphere or capsule.
bool SweepObbRound(const Obb& a, const glm::vec3& dir, float maxDistance, const ColliderShape& s, float& tHit,
                   glm::vec3& point, glm::vec3& normal) {
    Obb moving = a;
    glm::vec3 core;
    float distance = DistanceObbRound(moving, s, &core);
    if (distance <= 0.0f) return false;  // overlapping at the start
    float t = 0.0f;
    for (int step = 0; step < kMaxAdvanceSteps; ++step) {
        if (distance < kContact) {
            const glm::vec3 onBox = ClosestPointOnObb(moving, core);
            const glm::vec3 toBox = onBox - core;
            const float len = glm::length(toBox);
            // With a radius near zero the core can lie on the box itself, leaving no direction to
            // normalise, so the normal falls back to facing the sweep.
            normal = len > 1e-12f ? toBox / len : -dir;
            point = core + normal * s.radius;
            tHit = t;
            return true;
        }
        // Moving by the current gap cannot jump past the contact, because the gap shrinks by at
        // most the distance travelled. A cube of half-size 0.5 heading for a sphere of radius 0.5
        // centred 5 ahead has a gap of 4 and arrives in one step; slanted approaches take more.
        t += distance;
        if (t > maxDistance) return false;
        moving.center = a.center + dir * t;
        distance = DistanceObbRound(moving, s, &core);
    }
    return false;
}

// Half-size along the world axes of an oriented box.
glm::vec3 WorldHalf(const Obb& box) {
    glm::vec3 half(0.0f);
    for (int j = 0; j < 3; ++j) half += glm::abs(box.axes[j]) * box.half[j];
    return half;
}

}  // namespace

// A second call for the same collider changes nothing, so it keeps its rank and slot.
void Physics::Register(Collider& collider) {
    if (!_registered.insert(&collider).second) return;
    collider._order = _nextOrder++;
    collider._slot = _colliders.size();
    _colliders.push_back(&collider);
    _grid.Add(collider, collider._order);
}

void Physics::Unregister(Collider& collider) {
    if (_registered.erase(&collider) == 0) return;
    _grid.Remove(collider);
    if (collider._slot < _colliders.size() && _colliders[collider._slot] == &collider) {
        // Leaves a hole so that the other colliders' slots stay valid, which is why loops over the
        // list check for null.
        _colliders[collider._slot] = nullptr;
        ++_gone;
    }
    // Compact once half the list is gone, keeping the order.
    if (_gone * 2 <= _colliders.size()) return;
    // With four entries, two holes are still tolerated and the third triggers this. Erasing moves
    // the survivors down, so their slots are rewritten below.
    std::erase(_colliders, nullptr);
    _gone = 0;
    for (std::size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->_slot = i;
}

bool Physics::Considered(const Collider& collider, int layerMask) const {
    if (!collider.IsActiveAndEnabled()) return false;
    if (collider.isTrigger && !queriesHitTriggers) return false;
    return (layerMask & (1 << collider.gameObject().Layer())) != 0;
}

// Pairs sort by rank first, which gives registration order. The returned list is shared scratch,
// overwritten by the next call.
const std::vector<Collider*>& Physics::InOrder(std::vector<std::pair<std::uint64_t, Collider*>>& found) const {
    std::sort(found.begin(), found.end());
    _ordered.clear();
    for (const auto& entry : found) _ordered.push_back(entry.second);
    return _ordered;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit) const {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN, which a plain "less than" would let through.
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 d = direction / len;
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    std::uint64_t bestOrder = 0;
    // The nearest hit; of equal ones, the collider registered first.
    const auto test = [&](Collider& c, std::uint64_t order) {
        if (!Considered(c, layerMask)) return;
        float t;
        glm::vec3 normal;
        if (!RayShape(origin, d, c.WorldShape(), t, normal) || t > best.distance) return;
        // A hit at the same distance replaces the best one only if its collider has a lower rank,
        // so the result does not depend on the order in which the grid offers candidates.
        if (found && !(t < best.distance || order < bestOrder)) return;
        found = true;
        bestOrder = order;
        best = RaycastHit{&c, origin + d * t, normal, t};
    };
    if (useBroadPhase) {
        // The stop test is strict: at an equal distance the sweep goes on, since a collider
        // registered earlier may still take the tie.
        _grid.Sweep(origin, d, maxDistance, glm::vec3(0.0f), [&](float from) { return found && from > best.distance; },
                    test);
    } else {
        for (Collider* c : _colliders)
            if (c) test(*c, c->_order);
    }
    // On a miss the caller's hit is left untouched.
    if (found && hit) *hit = best;
    return found;
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        std::vector<RaycastHit>& hits) const {
    hits.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return 0;
    const glm::vec3 d = direction / len;
    const std::vector<Collider*>* colliders = &_colliders;
    if (useBroadPhase) {
        _candidates.clear();
        // Every hit is wanted, so there is no early stop; candidates are gathered first and then
        // put in registration order.
        _grid.Sweep(origin, d, maxDistance, glm::vec3(0.0f), nullptr,
                    [this](Collider& c, std::uint64_t order) { _candidates.emplace_back(order, &c); });
        colliders = &InOrder(_candidates);
    }
    for (Collider* c : *colliders) {
        if (!c || !Considered(*c, layerMask)) continue;
        float t;
        glm::vec3 normal;
        if (RayShape(origin, d, c->WorldShape(), t, normal) && t <= maxDistance)
            hits.push_back(RaycastHit{c, origin + d * t, normal, t});
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      const glm::quat& orientation, float maxDistance, int layerMask, RaycastHit* hit) const {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    // The quaternion is normalised because a non-unit one would give axes that are not unit
    // length, which the box tests rely on.
    const Obb box{center, glm::mat3_cast(glm::normalize(orientation)), glm::abs(halfExtents)};
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    std::uint64_t bestOrder = 0;
    // The nearest hit; of equal ones, the collider registered first.
    const auto test = [&](Collider& c, std::uint64_t order) {
        if (!Considered(c, layerMask)) return;
        const ColliderShape s = c.WorldShape();
        float t;
        glm::vec3 normal, point;
        if (s.kind == Kind::Box) {
            const Obb other = ToObb(s);
            if (!SweepObbObb(box, dir, maxDistance, other, t, normal)) return;
            // Two boxes may meet along an edge or a whole face, so one point is picked: the one on
            // the hit box nearest the cast box's centre on arrival.
            point = ClosestPointOnObb(other, center + dir * t);
        } else if (!SweepObbRound(box, dir, maxDistance, s, t, point, normal)) {
            return;
        }
        if (t > best.distance || (found && !(t < best.distance || order < bestOrder))) return;
        found = true;
        bestOrder = order;
        best = RaycastHit{&c, point, normal, t};
    };
    if (useBroadPhase) {
        // The grid follows only the centre's path, so it is given the box's world half-size to
        // widen that path.
        _grid.Sweep(center, dir, maxDistance, WorldHalf(box), [&](float from) { return found && from > best.distance; },
                    test);
    } else {
        for (Collider* c : _colliders)
            if (c) test(*c, c->_order);
    }
    if (found && hit) *hit = best;
    return found;
}

int Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                        int layerMask, std::vector<Collider*>& results) const {
    results.clear();
    const Obb box{center, glm::mat3_cast(glm::normalize(orientation)), glm::abs(halfExtents)};
    const std::vector<Collider*>* colliders = &_colliders;
    if (useBroadPhase) {
        const glm::vec3 half = WorldHalf(box);
        _candidates.clear();
        // The enclosing axis-aligned box may bring in colliders that the oriented box misses; the
        // exact test below drops them.
        _grid.Overlap(center - half, center + half,
                      [this](Collider& c, std::uint64_t order) { _candidates.emplace_back(order, &c); });
        colliders = &InOrder(_candidates);
    }
    for (Collider* c : *colliders) {
        if (!c || !Considered(*c, layerMask)) continue;
        const ColliderShape s = c->WorldShape();
        const bool overlaps = s.kind == Kind::Box ? OverlapObbObb(box, ToObb(s)) : DistanceObbRound(box, s, nullptr) <= 0.0f;
        if (overlaps) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

}  // namespace sk::engine
