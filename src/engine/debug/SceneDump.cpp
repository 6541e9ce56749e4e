/*
 * Turns a scene's clock and object tree into JSON values. WriteObjects starts at the roots and
 * WriteObject calls itself for each child, so the JSON nests as the transforms do and children
 * keep sibling order. Clock values other than the frame count, and positions, are rounded by
 * Compact.
 */
#include "engine/debug/SceneDump.h"

#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace sk::engine {

namespace {

// Rounded so that 0.1f prints as 0.1, not 0.10000000149.
double Compact(double v) {
    // Keeps four decimals: 0.1f times 10000 rounds to 1000 and gives 0.1. A value of -0.00003
    // rounds to -0.0, which equals 0.0 and is replaced by it.
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

}  // namespace

void SceneDump::WriteClock(const Scene& scene, nlohmann::json& out) {
    const Time& t = scene.time();
    out["frame"] = t.frameCount;
    out["time"] = Compact(t.time);
    out["unscaledTime"] = Compact(t.unscaledTime);
    out["timeScale"] = Compact(t.timeScale);
}

void SceneDump::WriteObjects(const Scene& scene, nlohmann::json& out) {
    // Set before the loop so that a scene without roots gives an empty array, not null.
    out = nlohmann::json::array();
    std::vector<GameObject*> roots;
    scene.GetRootObjects(roots);
    for (const GameObject* root : roots) {
        nlohmann::json node;
        WriteObject(*root, node);
        out.push_back(std::move(node));
    }
}

void SceneDump::WriteObject(const GameObject& object, nlohmann::json& out) {
    // This is the world position, so a child's entry already includes its parents' poses.
    const glm::vec3 p = object.transform().Position();
    out = nlohmann::json::object();
    out["name"] = object.Name();
    out["active"] = object.ActiveInHierarchy();
    out["position"] = {Compact(p.x), Compact(p.y), Compact(p.z)};
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) components.push_back(TypeName(*c));
    out["components"] = std::move(components);
    const Transform& t = object.transform();
    if (t.childCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < t.childCount(); ++i) {
            nlohmann::json child;
            WriteObject(t.GetChild(i)->gameObject(), child);
            children.push_back(std::move(child));
        }
        out["children"] = std::move(children);
    }
}

std::string SceneDump::TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must release it with free, not
    // delete. If demangling fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces, but not from template arguments.
    const std::size_t angle = name.find('<');
    // Searches backwards from the first "<", or from the end if there is none. "a::Box<b::C>"
    // becomes "Box<b::C>", where a search from the end would leave "C>".
    const std::size_t colon = name.rfind("::", angle);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace sk::engine
