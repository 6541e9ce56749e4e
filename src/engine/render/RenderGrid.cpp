/*
 * Hashes renderer boxes into cells and caches a union of the caster boxes, so a frustum query can
 * skip whole cells. Changes are queued first: Add, Refresh, MeshChanging and TransformMoved put
 * proxy ids in _moved, and Sync then recomputes box and flags and places the proxy again. Query
 * and the caster bounds read the stored boxes, so their results are as fresh as the last Sync.
 * Proxies, cells and meshes refer to each other by index, so whatever moves an entry within a
 * vector must rewrite the indices pointing at it.
 */
#include "engine/render/RenderGrid.h"

#include "engine/core/FreeSlots.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace sk::engine {

namespace {

// Cell coordinates are packed into 21 bits each.
constexpr float kCellLimit = static_cast<float>((1 << 20) - 1);

// The cell of a point; false when outside the packable range (or not finite).
bool CellKey(const glm::vec3& p, std::uint64_t& key) {
    // Negative cells keep their low 21 bits in two's complement, so they stay distinct from
    // positive ones: a point at (-3, 0, 20) lies in cell (-1, 0, 2), packed as 2097151, 0, 2.
    constexpr std::uint64_t mask = (1u << 21) - 1;
    key = 0;
    for (int i = 0; i < 3; ++i) {
        const float c = std::floor(p[i] / RenderGrid::kCellSize);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // before the integer cast.
        if (!(c >= -kCellLimit && c <= kCellLimit)) return false;
        key = (key << 21) | (static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) & mask);
    }
    return true;
}

} // namespace

// Links the proxy at the head of its transform's chain and queues it; box, cell and mesh entry
// wait for Sync.
void RenderGrid::Add(MeshRenderer& renderer) {
    const std::uint32_t id = TakeSlot(_proxies, _free);
    Proxy& proxy = _proxies[id];
    proxy.renderer = &renderer;
    Transform& transform = renderer.transform();
    proxy.nextOnTransform = transform._firstRenderProxy;
    transform._firstRenderProxy = id;
    renderer._gridProxy = id;
    // Marked visible again only by a frame that draws it.
    renderer._visible = false;
    _moved.push_back(id);
}

// Undoes each link while the proxy's fields still hold its indices, then resets the slot and frees
// it. A renderer that is not listed is ignored.
void RenderGrid::Remove(MeshRenderer& renderer) {
    const std::uint32_t id = Listed(renderer);
    if (id == kNone) return;
    Proxy& proxy = _proxies[id];
    if (proxy.caster && !_castersStale && OnBoundary(proxy.bounds, _casters)) _castersStale = true;
    Unplace(id);
    DetachMesh(id);
    if (proxy.drawable) --_drawable;
    Transform& transform = renderer.transform();
    // Walks pointers to the links rather than ids, so removing the head and removing a middle
    // entry are the same write.
    for (std::uint32_t* link = &transform._firstRenderProxy; *link != kNone; link = &_proxies[*link].nextOnTransform) {
        if (*link == id) {
            *link = proxy.nextOnTransform;
            break;
        }
    }
    // The id must leave the queue before the slot is reused, or the next owner would inherit the
    // entry. The flag spares the linear search when nothing is queued.
    if (proxy.moved) std::erase(_moved, id);
    proxy = Proxy{};
    proxy.moved = false;
    renderer._gridProxy = kNone;
    _free.push_back(id);
}

void RenderGrid::MeshChanging(MeshRenderer& renderer) {
    const std::uint32_t id = Listed(renderer);
    if (id == kNone) return;
    // Must happen while the old mesh is alive: Sync calls Version() through the raw pointer kept
    // in _meshes.
    DetachMesh(id);
    MarkMoved(id);
}

void RenderGrid::Refresh(const MeshRenderer& renderer) {
    const std::uint32_t id = Listed(renderer);
    if (id == kNone) return;
    MarkMoved(id);
}

void RenderGrid::Verify(const MeshRenderer& renderer) {
    const std::uint32_t id = Listed(renderer);
    if (id == kNone) return;
    // Compares the live caster state with the stored one, so an unchanged renderer costs no
    // resync.
    if (IsCaster(renderer) != _proxies[id].caster) MarkMoved(id);
}

bool RenderGrid::IsCaster(const MeshRenderer& renderer) {
    const Material* material = renderer.SharedMaterial();
    return renderer._mesh && material && renderer.castShadows && material->Queue() != RenderQueue::Transparent;
}

std::uint32_t RenderGrid::Listed(const MeshRenderer& renderer) const {
    const std::uint32_t id = renderer._gridProxy;
    // The back pointer is compared as well as the range, so an id whose slot now belongs to
    // another renderer counts as not listed. kNone fails the range test.
    return id < _proxies.size() && _proxies[id].renderer == &renderer ? id : kNone;
}

MeshRenderer* RenderGrid::RendererAt(std::uint32_t id) const {
    return id < _proxies.size() ? _proxies[id].renderer : nullptr;
}

void RenderGrid::TransformMoved(std::uint32_t firstProxy) {
    for (std::uint32_t id = firstProxy; id != kNone && id < _proxies.size(); id = _proxies[id].nextOnTransform)
        if (_proxies[id].renderer) MarkMoved(id);
}

void RenderGrid::MarkMoved(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    // The flag keeps an id from being queued twice, however many times it changes between two
    // Syncs.
    if (proxy.moved) return;
    proxy.moved = true;
    _moved.push_back(id);
}

// Turns mesh edits into queued ids first, so that the same pass over _moved handles them.
void RenderGrid::Sync() {
    // Meshes edited in place since the last frame move every renderer drawing them.
    for (MeshUse& use : _meshes) {
        if (use.key->Version() == use.version) continue;
        use.version = use.key->Version();
        for (const std::uint32_t id : use.members) MarkMoved(id);
    }
    for (std::size_t i = 0; i < _moved.size(); ++i) {
        const std::uint32_t id = _moved[i];
        if (!_proxies[id].renderer || !_proxies[id].moved) continue;
        _proxies[id].moved = false;
        Resync(id);
    }
    _moved.clear();
}

// Compares fresh mesh, box and flags with the stored ones and updates only what differs. The old
// bounds have to stay in the proxy until the caster union has been checked against them.
void RenderGrid::Resync(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    const MeshRenderer& renderer = *proxy.renderer;
    const Mesh* mesh = renderer._mesh.get();
    if (proxy.mesh == kNone || _meshes[proxy.mesh].key != mesh) {
        DetachMesh(id);
        if (mesh) AttachMesh(id, mesh);
    }
    // The same box the frame computes for the renderer.
    const Aabb bounds = mesh ? mesh->Bounds().Transformed(renderer.transform().LocalToWorld()) : Aabb{};
    const bool caster = IsCaster(renderer);
    const bool sameBox = bounds.min == proxy.bounds.min && bounds.max == proxy.bounds.max;
    if (caster != proxy.caster || !sameBox) {
        // A union can grow in place but not shrink. If a caster's max x was 10, equal to the
        // union's, and is now 6, the union must be rebuilt; a box strictly inside can leave
        // without changing it.
        if (proxy.caster && !_castersStale && OnBoundary(proxy.bounds, _casters)) _castersStale = true;
        if (caster) _casters.Encapsulate(bounds);
    }
    proxy.caster = caster;
    const bool drawable = mesh && renderer.SharedMaterial();
    if (drawable != proxy.drawable) drawable ? ++_drawable : --_drawable;
    proxy.drawable = drawable;
    // An equal box is not enough to stop: a new proxy may match its default bounds while it is
    // still in no cell.
    if (sameBox && (proxy.cell != kNone || proxy.everywhere)) return;
    proxy.bounds = bounds;
    Place(id);
}

// Puts the proxy in one of three states: in no list, in _everywhere, or in the cell of its box's
// centre. Unplace runs before a change of state, so it is never in two lists at once.
void RenderGrid::Place(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    const Aabb& box = proxy.bounds;
    if (box.IsEmpty() && std::isfinite(box.min.x)) {  // no mesh: never in view
        Unplace(id);
        return;
    }
    std::uint64_t key = 0;
    // A centre that cannot be packed has no cell; such a proxy goes to _everywhere, where Query
    // tests its box individually.
    if (!CellKey(box.Center(), key)) {
        if (!proxy.everywhere) {
            Unplace(id);
            proxy.everywhere = true;
            _everywhere.push_back(id);
        }
        return;
    }
    if (proxy.cell != kNone && _cells[proxy.cell].key == key) {
        Cell& cell = _cells[proxy.cell];
        // The old box is gone from the cell's bounds only by taking them again.
        cell.stale = true;
        return;
    }
    Unplace(id);
    // The candidate index is the one emplace_back is about to fill; if the key is already known,
    // the existing cell's index is returned instead.
    auto [it, added] = _cellIndex.try_emplace(key, static_cast<std::uint32_t>(_cells.size()));
    if (added) {
        _cells.emplace_back();
        _cells.back().key = key;
    }
    Cell& cell = _cells[it->second];
    proxy.cell = it->second;
    proxy.slotInCell = static_cast<std::uint32_t>(cell.members.size());
    cell.members.push_back(id);
    cell.bounds.Encapsulate(box);
}

void RenderGrid::Unplace(std::uint32_t id) {
    Proxy& proxy = _proxies[id];
    if (proxy.everywhere) {
        std::erase(_everywhere, id);
        proxy.everywhere = false;
    }
    if (proxy.cell == kNone) return;
    // Has to precede Leave, which sets proxy.cell to kNone. It also makes a refilled cell drop the
    // bounds of its former members.
    _cells[proxy.cell].stale = true;
    // Cells stay when emptied: a panel sliding through them refills them without allocating.
    Leave(_cells, _cellIndex, id, &Proxy::cell, &Proxy::slotInCell, true);
}

template <class Group, class Key>
void RenderGrid::Leave(std::vector<Group>& groups, std::unordered_map<Key, std::uint32_t>& index, std::uint32_t id,
                       std::uint32_t Proxy::*groupOf, std::uint32_t Proxy::*slotOf, bool keepEmpty) {
    Proxy& proxy = _proxies[id];
    const std::uint32_t at = proxy.*groupOf;
    Group& group = groups[at];
    // Swap and pop: the last member takes the vacated slot and its stored slot is corrected. When
    // the proxy is itself last, these writes change nothing before the pop.
    const std::uint32_t last = group.members.back();
    group.members[proxy.*slotOf] = last;
    _proxies[last].*slotOf = proxy.*slotOf;
    group.members.pop_back();
    proxy.*groupOf = kNone;
    if (keepEmpty || !group.members.empty()) return;
    // An empty group goes; the last group takes its place.
    index.erase(group.key);
    // With groups A, B, C at 0, 1, 2, emptying A moves C to 0; both C's index entry and the group
    // index in each of its members must become 0.
    const std::uint32_t moved = static_cast<std::uint32_t>(groups.size() - 1);
    if (at != moved) {
        groups[at] = std::move(groups[moved]);
        index[groups[at].key] = at;
        for (const std::uint32_t member : groups[at].members) _proxies[member].*groupOf = at;
    }
    groups.pop_back();
}

void RenderGrid::AttachMesh(std::uint32_t id, const Mesh* mesh) {
    auto [it, added] = _meshIndex.try_emplace(mesh, static_cast<std::uint32_t>(_meshes.size()));
    // Records the current version, so only later edits of the mesh make Sync queue its members.
    if (added) _meshes.push_back({mesh, mesh->Version(), {}});
    MeshUse& use = _meshes[it->second];
    _proxies[id].mesh = it->second;
    _proxies[id].slotInMesh = static_cast<std::uint32_t>(use.members.size());
    use.members.push_back(id);
}

void RenderGrid::DetachMesh(std::uint32_t id) {
    if (_proxies[id].mesh == kNone) return;
    Leave(_meshes, _meshIndex, id, &Proxy::mesh, &Proxy::slotInMesh, false);
}

// Touching a single face is enough: a box with max x 10 in bounds with max x 10 returns true. The
// negated comparisons also count NaN as touching.
bool RenderGrid::OnBoundary(const Aabb& box, const Aabb& bounds) {
    if (box.IsEmpty()) return false;
    for (int i = 0; i < 3; ++i)
        if (!(box.min[i] > bounds.min[i]) || !(box.max[i] < bounds.max[i])) return true;
    return false;
}

void RenderGrid::VisitBox(std::uint32_t id, const Frustum& frustum, std::vector<MeshRenderer*>& out) const {
    const Proxy& proxy = _proxies[id];
    if (proxy.renderer && frustum.IsVisible(proxy.bounds)) out.push_back(proxy.renderer);
}

void RenderGrid::Query(const Frustum& frustum, std::vector<MeshRenderer*>& out) {
    for (const std::uint32_t id : _everywhere) VisitBox(id, frustum, out);
    for (Cell& cell : _cells) {
        if (cell.members.empty()) continue;
        // Rebuilt here at most once per query, however many members moved or left since.
        if (cell.stale) {
            cell.bounds = Aabb{};
            for (const std::uint32_t id : cell.members) cell.bounds.Encapsulate(_proxies[id].bounds);
            cell.stale = false;
        }
        // A box passing the test lies in bounds that pass it; the margin covers rounding.
        const glm::vec3 reach = glm::max(glm::abs(cell.bounds.min), glm::abs(cell.bounds.max));
        // Grows with distance from the origin, as float rounding does: a reach of 1000 gives 0.001
        // + 0.01 = 0.011.
        const float margin = 1e-3f + 1e-5f * std::max({reach.x, reach.y, reach.z});
        if (!frustum.IsVisible(Aabb{cell.bounds.min - margin, cell.bounds.max + margin})) continue;
        for (const std::uint32_t id : cell.members) VisitBox(id, frustum, out);
    }
}

const Aabb& RenderGrid::CasterBounds() {
    if (_castersStale) {
        _casters = Aabb{};
        for (const Proxy& proxy : _proxies)
            if (proxy.renderer && proxy.caster) _casters.Encapsulate(proxy.bounds);
        _castersStale = false;
    }
    return _casters;
}

Aabb RenderGrid::CasterBoundsWithout(const std::vector<MeshRenderer*>& leaving) {
    // Stamps mark the leaving proxies without a set to allocate or clear. When the counter wraps
    // to 0 the old stamps are zeroed and counting restarts at 1, so 0 always means unmarked.
    if (++_stamp == 0) {
        for (Proxy& proxy : _proxies) proxy.stamp = 0;
        _stamp = 1;
    }
    bool any = false;
    for (const MeshRenderer* renderer : leaving) {
        const std::uint32_t id = Listed(*renderer);
        if (id == kNone) continue;
        _proxies[id].stamp = _stamp;
        any = any || _proxies[id].caster;
    }
    // If none of the leaving renderers casts, the cached union already is the answer and the full
    // scan is skipped.
    if (!any) return CasterBounds();
    Aabb bounds;
    for (const Proxy& proxy : _proxies)
        if (proxy.renderer && proxy.caster && proxy.stamp != _stamp) bounds.Encapsulate(proxy.bounds);
    return bounds;
}

} // namespace sk::engine
