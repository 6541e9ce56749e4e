#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace sk::engine {

class GameObject;

// Describes an object tree to copy with Scene::Instantiate: per node its name,
// local pose, active flag, layer, components and children. Each component
// factory adds one component to the new object and sets its authored values;
// it runs inside the build batch, so Awake sees every object and component of
// the copy (resolve references between them in Awake or Start).
struct Template {
    std::string name = "Object";
    glm::vec3 localPosition{0.0f};
    glm::vec3 localEulerAngles{0.0f};  // degrees, Transform convention
    glm::vec3 localScale{1.0f};
    bool active = true;
    int layer = 0;
    std::vector<std::function<void(GameObject&)>> components;
    std::vector<Template> children;

    // Adds a factory for component T, configured by `configure` (may be empty).
    template <class T>
    Template& With(std::function<void(T&)> configure = {});
    // Adds a child node and returns it.
    Template& AddChild(Template child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

}  // namespace sk::engine

#include "engine/core/GameObject.h"

template <class T>
sk::engine::Template& sk::engine::Template::With(std::function<void(T&)> configure) {
    components.push_back([configure = std::move(configure)](GameObject& object) {
        T& component = object.AddComponent<T>();
        if (configure) configure(component);
    });
    return *this;
}
