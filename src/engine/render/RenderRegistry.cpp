/*
 * Keeps one unordered list per kind of render component, with each component storing its own index
 * so that it can be removed without a search. Add and Remove pick the list by RenderKind, forward
 * mesh renderers to the grid as well, and raise the version. The sorts reorder the lists in place
 * and renumber the slots afterwards, because Erase and the slot comparisons rely on slot and
 * position agreeing.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldSprite.h"

#include <algorithm>

namespace sk::engine {

template <class T>
void RenderRegistry::Insert(std::vector<T*>& list, T* item) {
    item->_registrySlot = list.size();
    list.push_back(item);
}

template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T* item) {
    const std::size_t slot = item->_registrySlot;
    // The slot is trusted only if the list really holds the item there; otherwise nothing is
    // removed.
    if (slot >= list.size() || list[slot] != item) return;
    list[slot] = list.back();
    list[slot]->_registrySlot = slot;
    list.pop_back();
    // Comes last because, when the item is the final entry, the slot write above lands on the item
    // itself.
    item->_registrySlot = RenderComponent::NoSlot;
}

template <class F>
void RenderRegistry::WithList(RenderComponent& c, F&& f) {
    // The casts are unchecked, so RenderKind must match the component's real class.
    switch (c.RenderKind()) {
    case RenderComponentKind::MeshRenderer: f(_renderers, static_cast<MeshRenderer*>(&c)); break;
    case RenderComponentKind::Camera: f(_cameras, static_cast<Camera*>(&c)); break;
    case RenderComponentKind::Light: f(_lights, static_cast<Light*>(&c)); break;
    case RenderComponentKind::ParticleSystem: f(_particles, static_cast<ParticleSystem*>(&c)); break;
    case RenderComponentKind::WorldSprite: f(_sprites, static_cast<WorldSprite*>(&c)); break;
    }
}

void RenderRegistry::Add(RenderComponent& c) {
    // A slot other than NoSlot means already listed, so a repeated Add neither duplicates the
    // entry nor raises the version.
    if (c._registrySlot != RenderComponent::NoSlot) return;
    WithList(c, [this](auto& list, auto* item) { Insert(list, item); });
    if (c.RenderKind() == RenderComponentKind::MeshRenderer) {
        // NewMark never returns 0, so a renderer just listed cannot match a mark in use.
        static_cast<MeshRenderer&>(c)._mark = 0;
        _grid.Add(static_cast<MeshRenderer&>(c));
    }
    ++_version;
}

void RenderRegistry::Remove(RenderComponent& c) {
    if (c._registrySlot == RenderComponent::NoSlot) return;
    WithList(c, [this](auto& list, auto* item) { Erase(list, item); });
    if (c.RenderKind() == RenderComponentKind::MeshRenderer) _grid.Remove(static_cast<MeshRenderer&>(c));
    ++_version;
}

std::uint32_t RenderRegistry::NewMark() {
    if (++_mark == 0) {
        // Wrapped: clear the old marks of every listed renderer (a renderer's mark is cleared when it is listed).
        for (MeshRenderer* r : _renderers) r->_mark = 0;
        _mark = 1;
    }
    return _mark;
}

void RenderRegistry::SortInListOrder(std::vector<MeshRenderer*>& renderers) const {
    std::sort(renderers.begin(), renderers.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->_registrySlot < b->_registrySlot; });
}

// Restores slot == index after a sort; with a stale slot, Erase would fail its check and leave the
// component listed.
template <class T>
void RenderRegistry::Renumber(std::vector<T*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->_registrySlot = i;
}

void RenderRegistry::SortMeshRenderers(bool (*less)(const MeshRenderer*, const MeshRenderer*)) {
    // Stable without std::stable_sort, whose buffer would be a heap allocation per sorted
    // frame: ties go by the slot, which still holds each renderer's place before the sort.
    std::sort(_renderers.begin(), _renderers.end(), [less](const MeshRenderer* a, const MeshRenderer* b) {
        // Asking less both ways finds ties, which then fall to the old slot.
        if (less(a, b)) return true;
        if (less(b, a)) return false;
        return a->_registrySlot < b->_registrySlot;
    });
    // Only after the sort: the comparison reads the old slots while entries move.
    Renumber(_renderers);
}

// Mesh renderers are left out, since their order is set by SortMeshRenderers. The version stays as
// it is, so sorting does not look like a change to readers.
void RenderRegistry::SortByCreation() {
    const auto byCreation = [this](auto& list) {
        std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) {
            return a->gameObject().CreationOrder() < b->gameObject().CreationOrder();
        });
        Renumber(list);
    };
    byCreation(_cameras);
    byCreation(_lights);
    byCreation(_particles);
    byCreation(_sprites);
}

} // namespace sk::engine
