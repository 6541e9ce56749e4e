/*
 * Answers how large a UI object wants to be and runs the pass that applies layout. GetSize lets an
 * enabled LayoutElement override what the enabled groups and graphics report. RunAxis walks the
 * tree from the root down, so a parent's rect is settled before its children depend on it, and Run
 * finishes x for the whole tree before starting y.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace sk::engine {

float LayoutUtility::GetSize(RectTransform& rect, LayoutSize kind, int axis) {
    GameObject& object = rect.gameObject();
    if (const LayoutElement* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
        const float set = kind == LayoutSize::Min         ? (axis == 0 ? e->minWidth : e->minHeight)
                          : kind == LayoutSize::Preferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                                          : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        if (set >= 0.0f) {
            // An override replaces the components' values, but a preferred size is still raised to
            // the min: preferred 50 with min 80 gives 80.
            return kind == LayoutSize::Preferred ? std::max(set, GetSize(rect, LayoutSize::Min, axis)) : set;
        }
    }
    float value = 0.0f;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = ComponentCast<LayoutGroup>(component.get())) {
            float min = 0, preferred = 0, flexible = 0;
            group->CalculateSize(axis, min, preferred, flexible);
            value = std::max(value, kind == LayoutSize::Min ? min : kind == LayoutSize::Preferred ? preferred : flexible);
        } else if (auto* graphic = ComponentCast<Graphic>(component.get())) {
            value = std::max(value, graphic->LayoutValue(kind, axis));
        }
    }
    if (kind == LayoutSize::Preferred) value = std::max(value, GetSize(rect, LayoutSize::Min, axis));
    return value;
}

void LayoutUtility::LayoutChildren(RectTransform& parent, std::vector<RectTransform*>& out) {
    out.clear();
    Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        // Leaving a child out here only frees it from the group's arranging; RunAxis still visits
        // it and lays out its own subtree.
        if (const LayoutElement* e = child.GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(rect);
    }
}

void LayoutUtility::RunAxis(RectTransform& rect, int axis) {
    GameObject& object = rect.gameObject();
    if (!object.ActiveInHierarchy()) return;
    if (ContentSizeFitter* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Fit(axis);
    // The fitter has to come first, because StartOffset reads the group's own rect; the groups
    // come before the recursion, so that each child lays out its content in the size just given to
    // it.
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (auto* group = ComponentCast<LayoutGroup>(component.get())) group->SetChildren(axis);
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // A child without a RectTransform ends the walk there; rects further below it are not
        // reached.
        if (RectTransform* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) RunAxis(*child, axis);
    }
}

void LayoutUtility::Run(RectTransform& root) {
    RunAxis(root, 0);
    RunAxis(root, 1);
}

} // namespace sk::engine
