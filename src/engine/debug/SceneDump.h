#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace sk::engine {

class Component;
class GameObject;
class Scene;

// Writes the engine's view of a scene as compact JSON for the harness dump.
class SceneDump {
public:
    // Clocks: {"frame", "time", "unscaledTime", "timeScale"}.
    static void WriteClock(const Scene& scene, nlohmann::json& out);
    // The object tree: an array of roots, each {"name", "active", "position",
    // "components", "children"}; empty children are left out. Inactive objects are
    // listed too (with "active": false).
    static void WriteObjects(const Scene& scene, nlohmann::json& out);
    // One object and its children, in the format above.
    static void WriteObject(const GameObject& object, nlohmann::json& out);
    // The unqualified class name of a component ("MeshRenderer").
    static std::string TypeName(const Component& component);
};

}  // namespace sk::engine
