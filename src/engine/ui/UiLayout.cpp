/*
 * Turns a JSON screen description into UI objects in two separate stages. Parse checks the nesting
 * depth, reads the text into a tree of UiLayoutElement through one Reader, and then checks the
 * names that sliders and drop-downs refer to; the caller's layout is replaced only when all of
 * that succeeds. Build walks the finished tree, creates objects and components parent first, and
 * connects sliders and drop-downs in a second pass, once every name can be found. The UiLayoutTree
 * it returns maps names to the created objects and remembers which images want which sprite, so an
 * atlas can be applied later.
 */
#include "engine/ui/UiLayout.h"
#include "engine/core/JsonParse.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace sk::engine {

namespace {

using Json = nlohmann::json;

// Reads one element; the first problem is kept in error with the JSON path of the value.
class Reader {
public:
    // The error text stays the caller's and must be empty at the start, because Fail writes only
    // into an empty one. Names and references pile up in the members, so a Reader serves a single
    // file.
    Reader(std::string file, std::string& error) : _file(std::move(file)), _error(error) {}

    // Fills e from j and calls itself for the children. It stops at the first problem and may
    // leave e half filled, which does no harm because Parse then drops the whole layout.
    bool Element(const Json& j, const std::string& path, UiLayoutElement& e) {
        if (!j.is_object()) return Fail(path, "an element must be an object");
        // A key must be listed here as well as read below, or files using it are refused. The key
        // "notes" is accepted but not read, which leaves room for remarks in the data.
        static const std::set<std::string> known{"name", "active", "anchorMin", "anchorMax", "pivot", "position",
                                                 "size", "stretch", "scale", "canvasGroup", "image", "text",
                                                 "button", "slider", "dropdown", "children", "notes"};
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (!known.contains(key)) return Fail(path, "unknown key '" + key + "'");
        }
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            return Fail(path, "every element needs a name");
        e.name = j["name"].get<std::string>();
        // Messages show the way down to the element: the first child "Play" of a root "Menu"
        // becomes "root(Menu).children[0](Play)", and a bad size in it is reported at that path
        // plus ".size".
        const std::string at = path + "(" + e.name + ")";
        // Names must be unique in the whole file, not just among siblings, since references and
        // UiLayoutTree look elements up by name alone.
        if (!_names.insert(e.name).second) return Fail(at, "the name '" + e.name + "' is used twice");
        // Stretch is read before the explicit rect keys, so it acts as a new set of defaults that
        // they can still override. With "stretch": true and "size": [-20, -20] the anchors are 0
        // and 1 while the size ends as -20 by -20. A false value changes nothing.
        if (j.contains("stretch")) {
            bool stretch = false;
            if (!Bool(j["stretch"], at + ".stretch", stretch)) return false;
            if (stretch) {
                e.anchorMin = {0.0f, 0.0f};
                e.anchorMax = {1.0f, 1.0f};
                e.size = {0.0f, 0.0f};
            }
        }
        // Keys that are absent leave the defaults of UiLayoutElement, or those stretch has just
        // set.
        if (!OptBool(j, "active", at, e.active) || !OptVec2(j, "anchorMin", at, e.anchorMin) ||
            !OptVec2(j, "anchorMax", at, e.anchorMax) || !OptVec2(j, "pivot", at, e.pivot) ||
            !OptVec2(j, "position", at, e.position) || !OptVec2(j, "size", at, e.size))
            return false;
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            // One number scales both axes alike, so 2 means (2, 2); otherwise a pair is required.
            if (s.is_number()) {
                e.scale = glm::vec2(s.get<float>());
            } else if (!Vec2(s, at + ".scale", e.scale)) {
                return false;
            }
        }
        if (j.contains("canvasGroup") && !CanvasGroupPart(j["canvasGroup"], at + ".canvasGroup", e)) return false;
        if (j.contains("image") && !ImagePart(j["image"], at + ".image", e)) return false;
        if (j.contains("text") && !TextPart(j["text"], at + ".text", e)) return false;
        if (j.contains("button") && !ButtonPart(j["button"], at + ".button", e)) return false;
        if (j.contains("slider") && !SliderPart(j["slider"], at + ".slider", e)) return false;
        if (j.contains("dropdown") && !DropdownPart(j["dropdown"], at + ".dropdown", e)) return false;
        if (e.dropdown && (e.button || e.slider)) return Fail(at, "a drop-down cannot also be a button or a slider");
        if (j.contains("children")) {
            const Json& c = j["children"];
            if (!c.is_array()) return Fail(at + ".children", "must be an array");
            // Children keep their array order, which is also the order in which Build creates
            // them.
            for (std::size_t i = 0; i < c.size(); ++i) {
                UiLayoutElement child;
                if (!Element(c[i], at + ".children[" + std::to_string(i) + "]", child)) return false;
                e.children.push_back(std::move(child));
            }
        }
        // Copies are kept, not pointers into e: a child is a local variable that is moved into its
        // parent's list after this call, so its address does not last.
        if (e.slider) _sliders.push_back({at, *e.slider});
        if (e.dropdown) _dropdowns.push_back({at, e.dropdown->caption});
        return true;
    }

    // Sliders name elements that may come later in the file.
    bool CheckReferences() {
        // Valid only after Element has accepted the root, when _names is complete. The fill is
        // mandatory, and an empty name fails too because empty names are not accepted for
        // elements. Handle and caption may be left empty. The check covers existence alone, not
        // which parts the named element has.
        for (const auto& [at, s] : _sliders) {
            if (!_names.contains(s.fill)) return Fail(at + ".slider.fill", "no element named '" + s.fill + "'");
            if (!s.handle.empty() && !_names.contains(s.handle))
                return Fail(at + ".slider.handle", "no element named '" + s.handle + "'");
        }
        for (const auto& [at, caption] : _dropdowns) {
            if (!caption.empty() && !_names.contains(caption))
                return Fail(at + ".dropdown.caption", "no element named '" + caption + "'");
        }
        return true;
    }

private:
    // Returns false in all cases so a caller can report and leave in one statement. A later
    // message does not replace the first one.
    bool Fail(const std::string& path, const std::string& message) {
        if (_error.empty()) _error = _file + ": " + path + ": " + message;
        return false;
    }

    bool Bool(const Json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) return Fail(path, "must be true or false");
        out = j.get<bool>();
        return true;
    }
    bool Number(const Json& j, const std::string& path, float& out) {
        if (!j.is_number()) return Fail(path, "must be a number");
        out = j.get<float>();
        return true;
    }
    bool Int(const Json& j, const std::string& path, int& out) {
        // The stored JSON type decides, so 12 is accepted and 12.0 is refused.
        if (!j.is_number_integer()) return Fail(path, "must be a whole number");
        out = j.get<int>();
        return true;
    }
    bool String(const Json& j, const std::string& path, std::string& out) {
        if (!j.is_string()) return Fail(path, "must be a text");
        out = j.get<std::string>();
        return true;
    }
    bool Vec2(const Json& j, const std::string& path, glm::vec2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return Fail(path, "must be two numbers");
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    // "#RRGGBB" or "#RRGGBBAA".
    bool Color(const Json& j, const std::string& path, glm::vec4& out) {
        if (!j.is_string()) return Fail(path, "must be a colour text such as \"#FF8800\"");
        if (!UiLayout::ParseColor(j.get<std::string>(), out)) return Fail(path, "must be #RRGGBB or #RRGGBBAA");
        return true;
    }
    bool OptBool(const Json& j, const char* key, const std::string& at, bool& out) {
        // A missing key counts as success and leaves out as it was. The contains test has to come
        // first, because operator[] on a const Json requires the key to exist.
        return !j.contains(key) || Bool(j[key], at + "." + key, out);
    }
    bool OptVec2(const Json& j, const char* key, const std::string& at, glm::vec2& out) {
        return !j.contains(key) || Vec2(j[key], at + "." + key, out);
    }
    // Checks the shape and the key names of a part in one go. The part readers call it before they
    // look up values, so a misspelt optional key becomes an error and does not silently fall back
    // to its default.
    bool Keys(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!j.is_object()) return Fail(path, "must be an object");
        for (const auto& [key, value] : j.items()) {
            (void)value;
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) return Fail(path, "unknown key '" + key + "'");
        }
        return true;
    }

    bool CanvasGroupPart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::CanvasGroupPart g;
        // The short form: true asks for a group with the default values, false is the same as
        // leaving the key out.
        if (j.is_boolean()) {
            if (j.get<bool>()) e.canvasGroup = g;
            return true;
        }
        if (!Keys(j, at, {"alpha", "interactable", "blocksRaycasts"})) return false;
        if (j.contains("alpha") && !Number(j["alpha"], at + ".alpha", g.alpha)) return false;
        if (!OptBool(j, "interactable", at, g.interactable) || !OptBool(j, "blocksRaycasts", at, g.blocksRaycasts))
            return false;
        // The part is stored only after its values have passed, so e.canvasGroup is either empty
        // or completely read.
        e.canvasGroup = g;
        return true;
    }

    bool ImagePart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::ImagePart p;
        if (!Keys(j, at, {"sprite", "color", "type", "fillMethod", "fillAmount", "raycastTarget", "preserveAspect"}))
            return false;
        if (j.contains("sprite") && !String(j["sprite"], at + ".sprite", p.sprite)) return false;
        if (j.contains("color") && !Color(j["color"], at + ".color", p.color)) return false;
        // The match is exact and case counts, so "Sliced" is refused. Without the key the image
        // stays simple.
        if (j.contains("type")) {
            std::string t;
            if (!String(j["type"], at + ".type", t)) return false;
            if (t == "simple") p.type = ImageType::Simple;
            else if (t == "sliced") p.type = ImageType::Sliced;
            else if (t == "filled") p.type = ImageType::Filled;
            else return Fail(at + ".type", "must be simple, sliced or filled");
        }
        // Read whatever the type is, so a fill method on a simple image is checked and kept too.
        if (j.contains("fillMethod")) {
            std::string m;
            if (!String(j["fillMethod"], at + ".fillMethod", m)) return false;
            if (m == "horizontal") p.fillMethod = FillMethod::Horizontal;
            else if (m == "vertical") p.fillMethod = FillMethod::Vertical;
            else if (m == "radial360") p.fillMethod = FillMethod::Radial360;
            else return Fail(at + ".fillMethod", "must be horizontal, vertical or radial360");
        }
        if (j.contains("fillAmount") && !Number(j["fillAmount"], at + ".fillAmount", p.fillAmount)) return false;
        if (!OptBool(j, "raycastTarget", at, p.raycastTarget) || !OptBool(j, "preserveAspect", at, p.preserveAspect))
            return false;
        e.image = p;
        return true;
    }

    bool TextPart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::TextPart p;
        if (!Keys(j, at, {"phrase", "value", "fontSize", "color", "alignment", "wrap", "bestFit", "minSize"}))
            return false;
        if (j.contains("phrase") && !String(j["phrase"], at + ".phrase", p.phrase)) return false;
        if (j.contains("value") && !String(j["value"], at + ".value", p.value)) return false;
        if (j.contains("fontSize") && !Int(j["fontSize"], at + ".fontSize", p.fontSize)) return false;
        if (j.contains("minSize") && !Int(j["minSize"], at + ".minSize", p.minSize)) return false;
        if (j.contains("color") && !Color(j["color"], at + ".color", p.color)) return false;
        if (!OptBool(j, "wrap", at, p.wrap) || !OptBool(j, "bestFit", at, p.bestFit)) return false;
        if (j.contains("alignment")) {
            // The spellings are those of the enum values and must match exactly, so "middleCenter"
            // is an unknown alignment. A new TextAlignment value needs an entry here before a
            // layout can use it.
            static const std::pair<const char*, TextAlignment> names[] = {
                {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
                {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
                {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
                {"LowerRight", TextAlignment::LowerRight}};
            std::string a;
            if (!String(j["alignment"], at + ".alignment", a)) return false;
            bool found = false;
            for (const auto& [name, value] : names) {
                if (a == name) {
                    p.alignment = value;
                    found = true;
                }
            }
            if (!found) return Fail(at + ".alignment", "unknown alignment '" + a + "'");
        }
        e.text = p;
        return true;
    }

    bool ButtonPart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::ButtonPart p;
        // As with canvasGroup, true gives a default button, false gives none, and an object sets
        // the details.
        if (j.is_boolean()) {
            if (j.get<bool>()) e.button = p;
            return true;
        }
        if (!Keys(j, at, {"interactable"}) || !OptBool(j, "interactable", at, p.interactable)) return false;
        e.button = p;
        return true;
    }

    bool SliderPart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::SliderPart p;
        if (!Keys(j, at, {"fill", "handle", "value", "interactable"})) return false;
        // A missing fill gets its own message here; whether the element it names exists is left to
        // CheckReferences, since it may come later in the file.
        if (!j.contains("fill")) return Fail(at, "a slider needs its fill element");
        if (!String(j["fill"], at + ".fill", p.fill)) return false;
        if (j.contains("handle") && !String(j["handle"], at + ".handle", p.handle)) return false;
        if (j.contains("value") && !Number(j["value"], at + ".value", p.value)) return false;
        if (!OptBool(j, "interactable", at, p.interactable)) return false;
        e.slider = p;
        return true;
    }

    bool DropdownPart(const Json& j, const std::string& at, UiLayoutElement& e) {
        UiLayoutElement::DropdownPart p;
        if (!Keys(j, at, {"options", "caption", "value", "interactable"})) return false;
        // An empty list is refused along with a missing one, which keeps the default value 0 a
        // valid index.
        if (!j.contains("options") || !j["options"].is_array() || j["options"].empty())
            return Fail(at + ".options", "a drop-down needs a list of option phrases");
        for (std::size_t i = 0; i < j["options"].size(); ++i) {
            std::string option;
            if (!String(j["options"][i], at + ".options[" + std::to_string(i) + "]", option)) return false;
            p.options.push_back(std::move(option));
        }
        if (j.contains("caption") && !String(j["caption"], at + ".caption", p.caption)) return false;
        if (j.contains("value") && !Int(j["value"], at + ".value", p.value)) return false;
        // Tested after the options are read, because their number sets the range: three options
        // allow 0 to 2, while 3 and -1 fail.
        if (p.value < 0 || p.value >= static_cast<int>(p.options.size()))
            return Fail(at + ".value", "must name one of the options");
        if (!OptBool(j, "interactable", at, p.interactable)) return false;
        e.dropdown = p;
        return true;
    }

    std::string _file;
    std::string& _error;
    // Element names seen so far, over all levels of the file.
    std::set<std::string> _names;
    // Path and slider part of the elements that have one, waiting for CheckReferences.
    std::vector<std::pair<std::string, UiLayoutElement::SliderPart>> _sliders;
    std::vector<std::pair<std::string, std::string>> _dropdowns;  // path, caption name
};

// A created drop-down whose caption and value are still to be set. The part points into the layout
// being built, so it is good only while Build runs.
struct PendingDropdown {
    Dropdown* dropdown;
    const UiLayoutElement::DropdownPart* part;
};

// The slider's counterpart, holding back its fill, its handle and its value until the elements
// they name exist.
struct PendingSlider {
    Slider* slider;
    const UiLayoutElement::SliderPart* part;
};

} // namespace

GameObject* UiLayoutTree::Find(std::string_view name) const {
    // The map is keyed by std::string and its default hash takes no string_view, hence the
    // temporary copy.
    const auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

GameObject* UiLayoutTree::RequireObject(std::string_view name) const {
    GameObject* object = Find(name);
    // Each failed request adds an entry, so asking twice for the same absent name lists it twice.
    // The list is mutable, which lets a const tree record it.
    if (!object) _missing.emplace_back(name);
    return object;
}

std::vector<std::string> UiLayoutTree::ApplySprites(const SpriteAtlas& atlas) const {
    std::vector<std::string> missing;
    // Works on the image pointers noted during Build, so those images must still exist. A name the
    // atlas lacks sets the sprite to null, even if the image had one before, and is returned once
    // per image that wants it.
    for (const auto& [image, name] : _sprites) {
        image->sprite = atlas.Find(name);
        if (!image->sprite) missing.push_back(name);
    }
    return missing;
}

bool UiLayout::ParseColor(std::string_view text, glm::vec4& out) {
    const std::string s(text);
    // The length is tested first, which makes reading s[0] valid for an empty text. The digit
    // search starts at 1 to step over the '#'.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    // Alpha starts at 1, so a colour with six digits is opaque.
    glm::vec4 c{1.0f};
    // Each round takes two hex digits as one channel. "#FF8800" has 7 characters, so i runs from 0
    // to 2 and gives 255/255 = 1, 136/255 = about 0.53 and 0. With 9 characters i reaches 3 and
    // sets alpha as well.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i)
        c[static_cast<int>(i)] = static_cast<float>(std::strtol(s.substr(1 + i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    out = c;
    return true;
}

bool UiLayout::Parse(std::string_view json, const std::string& file, UiLayout& out, std::string& error) {
    // Needed for the Reader, whose Fail keeps a text that is already there; an old message would
    // otherwise hide the new one.
    error.clear();
    // Element goes one call deeper per level of children, so the depth is limited before the tree
    // is walked.
    if (!JsonNestingWithin(json)) {
        error = file + ": " + JsonTooDeepMessage();
        return false;
    }
    const Json j = ParseJson(json);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    Reader reader(file, error);
    // Parsing goes into a local layout, so a failure leaves the caller's out as it was.
    UiLayout layout;
    layout.file = file;
    // The order matters: CheckReferences needs the names that Element collects, and is skipped
    // when Element has failed.
    if (!reader.Element(j, "root", layout.root) || !reader.CheckReferences()) return false;
    out = std::move(layout);
    return true;
}

bool UiLayout::Load(const std::filesystem::path& path, UiLayout& out, std::string& error) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the file name in messages and ends up in UiLayoutTree::File.
    return Parse(text.str(), path.string(), out, error);
}

namespace {

// Creates one element and then its children, depth first, so a parent is created and named ahead
// of its descendants. All levels write into the same lists, which belong to Build. Sliders and
// drop-downs are only queued here, because the elements they refer to may not have been created
// yet.
void BuildElement(Scene& scene, const UiLayoutElement& e, RectTransform* parent, const UiLayoutContext& context,
                  UiLayoutTree& tree, std::unordered_map<std::string, GameObject*>& byName,
                  std::vector<std::string>& names, std::vector<std::pair<Image*, std::string>>& sprites,
                  std::vector<PendingSlider>& sliders, std::vector<PendingDropdown>& dropdowns,
                  RectTransform*& root) {
    RectTransform& rect = RectTransform::Create(scene, e.name, parent);
    rect.Set(e.anchorMin, e.anchorMax, e.pivot, e.position, e.size);
    rect.transform().SetLocalScale({e.scale.x, e.scale.y, 1.0f});
    GameObject& object = rect.gameObject();
    // The caller passes a null root, so the outermost call sets it and the nested calls leave it
    // alone.
    if (!root) root = &rect;
    byName[e.name] = &object;
    names.push_back(e.name);

    if (e.canvasGroup) {
        auto& group = object.AddComponent<CanvasGroup>();
        group.alpha = e.canvasGroup->alpha;
        group.interactable = e.canvasGroup->interactable;
        group.blocksRaycasts = e.canvasGroup->blocksRaycasts;
    }
    // What a button or drop-down on this element uses as its target: the image if there is one,
    // else the text, else null.
    Graphic* graphic = nullptr;
    if (e.image) {
        auto& image = object.AddComponent<Image>();
        image.color = e.image->color;
        image.type = e.image->type;
        image.fillMethod = e.image->fillMethod;
        image.fillAmount = e.image->fillAmount;
        image.raycastTarget = e.image->raycastTarget;
        image.preserveAspect = e.image->preserveAspect;
        if (!e.image->sprite.empty()) {
            // Noted even when the context has no atlas, so that ApplySprites can supply the sprite
            // later.
            sprites.emplace_back(&image, e.image->sprite);
            if (context.sprites) image.sprite = context.sprites->Find(e.image->sprite);
        }
        graphic = &image;
    } else if (e.text) {
        auto& text = object.AddComponent<Text>();
        text.fontSize = e.text->fontSize;
        text.color = e.text->color;
        text.alignment = e.text->alignment;
        text.horizontalOverflow = e.text->wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        text.bestFit = e.text->bestFit;
        text.minSize = e.text->minSize;
        // A phrase takes precedence over a value. Without a translate function the phrase name
        // itself is shown, which keeps the text visible.
        if (!e.text->phrase.empty()) {
            text.SetText(context.translate ? context.translate(e.text->phrase) : e.text->phrase);
        } else {
            text.SetText(e.text->value);
        }
        graphic = &text;
    }
    if (e.button) {
        auto& button = object.AddComponent<Button>();
        button.interactable = e.button->interactable;
        button.targetGraphic = graphic;
    } else if (e.slider) {
        auto& slider = object.AddComponent<Slider>();
        slider.interactable = e.slider->interactable;
        // The pointer leads into the authored element, not a copy; the layout is const and
        // unchanged during Build, so it holds until the second pass.
        sliders.push_back({&slider, &*e.slider});
    } else if (e.dropdown) {
        auto& dropdown = object.AddComponent<Dropdown>();
        dropdown.interactable = e.dropdown->interactable;
        dropdown.targetGraphic = graphic;
        // Options follow the same rule as texts: translated when possible, otherwise shown as the
        // phrase name.
        for (const std::string& phrase : e.dropdown->options)
            dropdown.options.push_back({context.translate ? context.translate(phrase) : phrase, nullptr});
        dropdowns.push_back({&dropdown, &*e.dropdown});
    }
    for (const auto& child : e.children)
        BuildElement(scene, child, &rect, context, tree, byName, names, sprites, sliders, dropdowns, root);
    // An element with an image and a text draws the text on a child of its own
    // ("<name>.label"), over the element's other children.
    if (e.image && e.text) {
        // Created after the children, so it comes last among them. For an element "Play" the text
        // is found under "Play.label", and asking the tree for a Text on "Play" itself gives null.
        RectTransform& label = RectTransform::Create(scene, e.name + ".label", &rect);
        label.Stretch();
        auto& text = label.gameObject().AddComponent<Text>();
        text.fontSize = e.text->fontSize;
        text.color = e.text->color;
        text.alignment = e.text->alignment;
        text.horizontalOverflow = e.text->wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        text.bestFit = e.text->bestFit;
        text.minSize = e.text->minSize;
        text.SetText(!e.text->phrase.empty() && context.translate ? context.translate(e.text->phrase)
                     : !e.text->phrase.empty()                    ? e.text->phrase
                                                                  : e.text->value);
        // Labels join the lookup and the name list like authored elements, right after the
        // descendants of their element.
        byName[label.gameObject().Name()] = &label.gameObject();
        names.push_back(label.gameObject().Name());
    }
    // Comes last, when the components, the children and the label are in place.
    object.SetActive(e.active);
}

} // namespace

// The first pass creates objects and the second connects them by name. The returned tree holds
// plain pointers to these objects and does not keep them alive.
UiLayoutTree UiLayout::Build(Scene& scene, RectTransform* parent, const UiLayoutContext& context) const {
    UiLayoutTree tree;
    tree._file = file;
    std::vector<PendingSlider> sliders;
    std::vector<PendingDropdown> dropdowns;
    // The private members are handed over one by one because UiLayoutTree makes UiLayout its
    // friend, not the free function BuildElement.
    BuildElement(scene, root, parent, context, tree, tree._byName, tree._names, tree._sprites, sliders, dropdowns,
                 tree._root);
    for (const PendingSlider& s : sliders) {
        // For a layout from Parse the fill is known to exist. One put together in code has not
        // been through CheckReferences, so a name without an object ends as a null rect.
        GameObject* fill = tree.Find(s.part->fill);
        s.slider->fillRect = fill ? fill->GetComponent<RectTransform>() : nullptr;
        GameObject* handle = s.part->handle.empty() ? nullptr : tree.Find(s.part->handle);
        s.slider->handleRect = handle ? handle->GetComponent<RectTransform>() : nullptr;
        // Set after both rects, so the slider already has its fill and handle when it takes the
        // value.
        s.slider->SetValueWithoutNotify(s.part->value);
    }
    for (const PendingDropdown& d : dropdowns) {
        // The caption has to name an element with a text and no image, since with an image the
        // Text sits on the label child and this lookup gives null.
        d.dropdown->captionText = d.part->caption.empty() ? nullptr : tree.Get<Text>(d.part->caption);
        d.dropdown->SetValueWithoutNotify(d.part->value);
    }
    return tree;
}

} // namespace sk::engine
