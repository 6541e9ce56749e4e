/*
 * Turns a tree of UI objects into a cached list of draw commands. UpdateLayout sizes the rects and
 * prepares the graphics, PrepareDraw walks the same tree and records their meshes, and AppendDraw
 * copies the result into a shared batch. Two stale flags link the stages: a layout change sets
 * both, a draw change just the second. PrepareDraw reads the rects and glyphs that the layout left
 * behind, so it has to come after it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace sk::engine {

namespace {

// Whether a local box, mapped to screen pixels, lies entirely outside a clip rectangle.
bool OutsideClip(const glm::mat4& toCanvas, const UiRect& box, float scale, const glm::vec4& clip) {
    const glm::vec2 mx = box.Max();
    const glm::vec2 corners[4] = {box.min, {box.min.x, mx.y}, mx, {mx.x, box.min.y}};
    // A rotated box can have its extremes at any corner, so all four are mapped and lo and hi
    // become its axis-aligned bounds. These can be larger than the box itself, so a hidden box is
    // sometimes kept.
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const auto& c : corners) {
        const glm::vec4 p = toCanvas * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, glm::vec2(p.x, p.y) * scale);
        hi = glm::max(hi, glm::vec2(p.x, p.y) * scale);
    }
    // Touching edges count as outside: with clip.x = 100, a box whose right edge is exactly 100
    // shows nothing.
    return hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.z || lo.y >= clip.w;
}

} // namespace

// The climb does not stop at the first canvas. Each one found replaces top, so a change below
// nested canvases marks the outermost, whose walk covers the others too.
void MarkUiChanged(const Component& owner, UiChange kind) {
    if (!owner.Attached()) return;
    Canvas* top = nullptr;
    for (const Transform* t = &owner.transform(); t; t = t->Parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) top = c;
    }
    if (top) top->MarkChanged(kind);
}

void Canvas::MarkChanged(UiChange kind) {
    if (kind == UiChange::Layout) _layoutStale = true;
    _drawStale = true;
}

void Canvas::Awake() {
    _rect = GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
    _rect->SetPivot({0.5f, 0.5f});
    _rect->SetRootSize(CanvasSize());
}

void Canvas::OnEnable() {
    _enabled.push_back(this);
    MarkChanged(UiChange::Layout);
}

void Canvas::OnDisable() { std::erase(_enabled, this); }

void Canvas::EnabledCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : _enabled)
        if (&c->scene() == &scene) out.push_back(c);
}

// Before Awake has run, the lookup result is dereferenced directly, so the object must already
// have a RectTransform.
RectTransform& Canvas::Rect() const { return _rect ? *_rect : *GetComponent<RectTransform>(); }

// At least one pixel a side, so the logarithms and divisions that follow stay finite when the
// input reports a zero size.
glm::vec2 Canvas::ScreenSize() const {
    const Input& in = input();
    return {static_cast<float>(std::max(1, in.ScreenWidth())), static_cast<float>(std::max(1, in.ScreenHeight()))};
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // Blending logarithms makes the mix geometric. A 2160 x 1920 screen against 1080 x 1920 gives
    // logW = 1 and logH = 0, so a match of 0 scales by 2, 1 by 1, and 0.5 by about 1.41 instead of
    // 1.5.
    const float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

bool Canvas::WorldToCanvasPoint(const glm::vec3& world, const std::function<glm::vec3(const glm::vec3&)>& worldToScreen,
                                glm::vec2& canvasPoint) const {
    const glm::vec3 screen = worldToScreen(world);
    // On failure canvasPoint keeps its old value, so callers must look at the result first.
    if (screen.z < 0.0f) return false;
    canvasPoint = ScreenToCanvasPoint({screen.x, screen.y});
    return true;
}

Canvas::LayoutInputs Canvas::CurrentLayoutInputs() const {
    return {CanvasSize(), ScaleFactor(), fontAtlas, defaultFont, fontAtlas ? fontAtlas->Generation() : 0};
}

void Canvas::UpdateLayout() {
    const LayoutInputs inputs = CurrentLayoutInputs();
    if (!_layoutStale && inputs == _laidOutFor) return;
    // Cleared first: a change the pass itself makes (a rect it moves, glyphs it adds)
    // marks the canvas again, so the layout runs until it settles, as it did when it
    // ran every frame.
    _layoutStale = false;
    _drawStale = true;
    // These inputs were read before the pass, so an atlas generation that rises while texts are
    // prepared differs at the next call and causes another run.
    _laidOutFor = inputs;
    ++_layoutRuns;
    Rect().SetRootSize(inputs.canvasSize);
    LayoutUtility::Run(Rect());
    Walk([this](GameObject& object, const UiNodeState&) {
        object.GetComponents(_graphics);
        // _graphics is being iterated here and in PrepareDraw, so PrepareLayout and Populate must
        // not call either method on this canvas again.
        for (Graphic* g : _graphics) {
            if (g->Enabled()) g->PrepareLayout(*this);
        }
    });
}

// The draw list refers to page textures by id, so a new page or a replaced texture makes it stale
// without any component changing. Without an atlas the expected count is 0.
bool Canvas::SameGlyphTextures() const {
    const int pages = fontAtlas ? fontAtlas->PageCount() : 0;
    if (static_cast<int>(_glyphTextures.size()) != pages) return false;
    for (int i = 0; i < pages; ++i) {
        if (_glyphTextures[static_cast<std::size_t>(i)] != fontAtlas->PageTexture(i)) return false;
    }
    return true;
}

bool Canvas::PrepareDraw() {
    if (!_drawStale && SameGlyphTextures()) return false;
    // Cleared before the walk, so a change raised while meshes are built leaves the list stale for
    // the next call instead of being lost.
    _drawStale = false;
    ++_drawBuilds;
    _glyphTextures.clear();
    for (int i = 0; fontAtlas && i < fontAtlas->PageCount(); ++i) _glyphTextures.push_back(fontAtlas->PageTexture(i));
    _drawn.Clear();
    const glm::vec2 screen = ScreenSize();
    UiMeshBuilder builder(_drawn, ScaleFactor(), screen.y);
    Walk([&](GameObject& object, const UiNodeState& state) {
        // This skips the object alone. Its children are still walked, and a group there with
        // ignoreParentGroups can bring alpha back to 1.
        if (state.alpha <= 0.0f) return;
        // A hidden mask still clips its children, because WalkNode works out the clip
        // independently of this visitor.
        if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->Enabled() && !mask->showMaskGraphic) return;
        object.GetComponents(_graphics);
        bool placed = false;
        glm::mat4 toCanvas{1.0f};
        for (Graphic* g : _graphics) {
            if (!g->Enabled()) continue;
            // Clip, transform and alpha are shared by the object's graphics, so they are set once,
            // at the first enabled one.
            if (!placed) {
                builder.SetClip(state.clipped, state.clip);
                if (builder.ClippedAway()) return;
                toCanvas = g->Rect().LocalToCanvas();
                builder.SetTransform(toCanvas);
                builder.SetAlpha(state.alpha);
                placed = true;
            }
            if (state.clipped && OutsideClip(toCanvas, g->DrawBounds(), ScaleFactor(), state.clip)) continue;
            g->Populate(builder);
        }
    });
    return true;
}

void Canvas::AppendDraw(UiBatch& batch) const {
    const auto baseVertex = static_cast<uint32_t>(batch.vertices.size());
    const auto baseIndex = static_cast<uint32_t>(batch.indices.size());
    batch.vertices.insert(batch.vertices.end(), _drawn.vertices.begin(), _drawn.vertices.end());
    batch.indices.reserve(batch.indices.size() + _drawn.indices.size());
    // Stored indices count from the list's own first vertex: with 100 vertices already in the
    // batch, index 3 becomes 103.
    for (const uint32_t i : _drawn.indices) batch.indices.push_back(i + baseVertex);
    for (std::size_t i = 0; i < _drawn.commands.size(); ++i) {
        UiDrawCommand command = _drawn.commands[i];
        command.firstIndex += baseIndex;
        // A merge just extends indexCount, so the index ranges must also be adjacent: a last
        // command covering indices 0 to 59 can take in one that starts at 60.
        if (i == 0 && !batch.commands.empty()) {
            UiDrawCommand& last = batch.commands.back();
            if (last.texture == command.texture && last.scissor == command.scissor && last.effect == command.effect &&
                last.effectParams == command.effectParams && last.firstIndex + last.indexCount == command.firstIndex) {
                last.indexCount += command.indexCount;
                continue;
            }
        }
        batch.commands.push_back(command);
    }
}

void Canvas::Emit(UiBatch& batch) {
    PrepareDraw();
    AppendDraw(batch);
}

void Canvas::Walk(const std::function<void(GameObject&, const UiNodeState&)>& visit) {
    WalkNode(gameObject(), UiNodeState{}, visit);
}

// state is passed by value, so what one branch adds to it does not reach its siblings.
void Canvas::WalkNode(GameObject& object, UiNodeState state,
                      const std::function<void(GameObject&, const UiNodeState&)>& visit) {
    if (!object.ActiveInHierarchy()) return;
    bool clips = false;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* g = ComponentCast<CanvasGroup>(component.get())) {
            // The clip survives the reset, since groups govern fading and input while masks above
            // still apply.
            if (g->ignoreParentGroups) state = {1.0f, true, true, state.clipped, state.clip};
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        } else if (ComponentCast<RectMask2D>(component.get()) || ComponentCast<Mask>(component.get())) {
            clips = true;
        }
    }
    // The visit comes before the clip is narrowed, so a mask's own graphics are bounded just by
    // the masks above it.
    visit(object, state);

    if (clips) {
        if (RectTransform* rt = object.GetComponent<RectTransform>()) {
            const UiRect b = rt->ScreenBounds();
            glm::vec4 clip{b.min, b.Max()};
            if (state.clipped) {
                // Nested masks intersect. Disjoint ones, such as x from 0 to 100 and from 150 to
                // 300, give a minimum of 150 and a maximum of 100, which contains no point.
                clip = {std::max(clip.x, state.clip.x), std::max(clip.y, state.clip.y), std::min(clip.z, state.clip.z),
                        std::min(clip.w, state.clip.w)};
            }
            state.clipped = true;
            state.clip = clip;
        }
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) WalkNode(t.GetChild(i)->gameObject(), state, visit);
}

} // namespace sk::engine
