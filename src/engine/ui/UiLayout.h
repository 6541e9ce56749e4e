#pragma once

#include "engine/ui/Image.h"
#include "engine/render/TextLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sk::engine {

class GameObject;
class RectTransform;
class Scene;
class SpriteAtlas;

// An authored UI element: a rect, optional drawn and interactive parts, and its children.
// Read from JSON by UiLayout::Parse (see data/ui/README.md for the format).
struct UiLayoutElement {
    struct ImagePart {
        std::string sprite;  // atlas sprite name; empty draws a flat colour
        glm::vec4 color{1.0f};
        ImageType type = ImageType::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = 1.0f;
        bool raycastTarget = true;
        bool preserveAspect = false;
    };
    struct TextPart {
        std::string phrase;  // translated when built
        std::string value;   // shown as written when there is no phrase
        int fontSize = 48;
        glm::vec4 color{0.2f, 0.2f, 0.2f, 1.0f};
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool wrap = true;
        bool bestFit = false;
        int minSize = 10;
    };
    struct CanvasGroupPart {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct ButtonPart {
        bool interactable = true;
    };
    struct SliderPart {
        std::string fill;    // name of the fill element
        std::string handle;  // name of the handle element, may be empty
        float value = 0.0f;
        bool interactable = true;
    };

    struct DropdownPart {
        std::vector<std::string> options;  // phrases, translated when built
        std::string caption;               // name of the text element showing the choice
        int value = 0;
        bool interactable = true;
    };

    std::string name;
    bool active = true;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 scale{1.0f};
    std::optional<CanvasGroupPart> canvasGroup;
    std::optional<ImagePart> image;
    std::optional<TextPart> text;
    std::optional<ButtonPart> button;
    std::optional<SliderPart> slider;
    std::optional<DropdownPart> dropdown;
    std::vector<UiLayoutElement> children;
};

// What building a layout needs from its owner: the sprites (may be null: images draw
// flat colours until ApplySprites) and the translation of a phrase name.
struct UiLayoutContext {
    const SpriteAtlas* sprites = nullptr;
    std::function<std::string(const std::string& phrase)> translate;
};

// The objects built from one layout, found by element name.
class UiLayoutTree {
public:
    // The layout's root element.
    RectTransform* Root() const { return _root; }
    // The object of the element with this name, or null.
    GameObject* Find(std::string_view name) const;
    // A component on the named element's object, or null.
    template <class T>
    T* Get(std::string_view name) const;
    // The same for an element a panel cannot do without: a missing element, or one without
    // a T, is added to Missing() (the owner reports them as data errors of File()).
    template <class T>
    T* Require(std::string_view name) const;
    GameObject* RequireObject(std::string_view name) const;
    // Elements asked for with Require that were not there, in the order asked.
    const std::vector<std::string>& Missing() const { return _missing; }
    // The file the layout was read from.
    const std::string& File() const { return _file; }
    // Element names in build order.
    const std::vector<std::string>& Names() const { return _names; }

    // Gives every image the sprite its element names; returns the names the atlas lacks.
    std::vector<std::string> ApplySprites(const SpriteAtlas& atlas) const;

private:
    friend class UiLayout;
    RectTransform* _root = nullptr;
    std::unordered_map<std::string, GameObject*> _byName;
    std::vector<std::string> _names;
    std::vector<std::pair<Image*, std::string>> _sprites;
    std::string _file;
    mutable std::vector<std::string> _missing;
};

// An authored UI tree (one screen) read from JSON and built into UI objects.
class UiLayout {
public:
    UiLayoutElement root;
    // The file it was parsed from (as given to Parse).
    std::string file;

    // Parses a layout; false with error set ("file: path: message") for malformed JSON, an
    // unknown value, a missing or repeated element name, or a slider naming no element.
    static bool Parse(std::string_view json, const std::string& file, UiLayout& out, std::string& error);
    static bool Load(const std::filesystem::path& path, UiLayout& out, std::string& error);
    // Reads "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseColor(std::string_view text, glm::vec4& out);

    // Creates the element objects under parent (a canvas rect or any UI rect). Call inside a
    // build batch so components wake with their references set.
    UiLayoutTree Build(Scene& scene, RectTransform* parent, const UiLayoutContext& context) const;
};

template <class T>
T* UiLayoutTree::Get(std::string_view name) const {
    GameObject* object = Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

template <class T>
T* UiLayoutTree::Require(std::string_view name) const {
    T* component = Get<T>(name);
    if (!component) _missing.emplace_back(name);
    return component;
}

} // namespace sk::engine

#include "engine/core/GameObject.h"
