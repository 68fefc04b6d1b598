// Interface routing, hit tests and drawing.
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace sl {

// Routes one pointer to controls, answers hit tests and draws the interface in two overlay passes.
// graphicsInOrder is the shared base: drawing walks it forwards and raycastAll backwards, so what
// is drawn last is hit first. A press picks the control that then gets the drags and the release,
// wherever the pointer goes. Labels are queued during the frame and drawn in the late pass.
UiSystem::UiSystem(World& world) : world_(world) {
    world.system<RenderAssets>();
    RenderSystem& rs = world.system<RenderSystem>();
    overlay_ = rs.addOverlay(100, [this](RenderSystem& r) { draw(r, false); });
    lateOverlay_ = rs.addOverlay(1000, [this](RenderSystem& r) { draw(r, true); });
}

// The backend frees its meshes itself; the render system may already be gone here.
UiSystem::~UiSystem() = default;

// The late pass already empties the queue; this covers frames in which it did not run, so labels
// do not pile up.
void UiSystem::onEndFrame() {
    labels_.clear();
}

// The list holds plain pointers and owns nothing, so a canvas must be removed before it is
// destroyed. A canvas listed twice would be drawn twice.
void UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end())
        canvases_.push_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
}

namespace {
// Depth first, an object's graphics before its children's, so children cover their parent and
// later siblings cover earlier ones. An inactive object cuts off its whole subtree, while a
// disabled graphic drops only itself. `root` lets the starting canvas pass the nested canvas test.
void collect(GameObject& o, std::vector<Graphic*>& out, bool root) {
    if (!o.activeInHierarchy()) return;
    // A nested canvas draws on its own.
    if (!root && o.getComponent<Canvas>()) return;
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (const auto& ch : o.children())
        collect(*ch, out, false);
}
}  // namespace

std::vector<Graphic*> UiSystem::graphicsInOrder() const {
    std::vector<Canvas*> cs;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) cs.push_back(c);
    // Stable, so canvases with equal order stay as they were added: A, B, C with orders 1, 0, 1
    // come out as B, A, C.
    std::stable_sort(cs.begin(), cs.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : cs)
        collect(c->gameObject(), out, true);
    return out;
}

std::vector<GameObject*> UiSystem::raycastAll(const Vec2& p) const {
    std::vector<GameObject*> out;
    const std::vector<Graphic*> gs = graphicsInOrder();
    for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !groupStateOf(g->gameObject()).blocksRaycasts) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->screenRect().contains(p)) continue;
        // An object with several graphics is reported once, at the place of its topmost hit.
        if (std::find(out.begin(), out.end(), &g->gameObject()) == out.end())
            out.push_back(&g->gameObject());
    }
    return out;
}

// True over any graphic that takes hits, not just over controls.
bool UiSystem::isPointerOverInterface(const Vec2& p) const {
    return !raycastAll(p).empty();
}

void UiSystem::onInput() {
    const Input& in = world_.input();
    bool down = false, held = false, up = false;
    Vec2 at = in.mousePosition();
    if (in.touchCount() > 0) {
        const Touch& t = in.touch(0);
        at = t.position;
        down = t.phase == TouchPhase::Began;
        // A touch that began with endPending set counts as down and up at once; the steps below
        // then press and release in one call.
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || t.endPending;
        held = !down && !up;
    } else {
        down = in.mouseButtonDown();
        up = in.mouseButtonUp();
        held = in.mouseButton() && !down;
    }
    // Only the topmost hit is asked. When it leads to no Selectable the result is null, so a plain
    // graphic on top shields the controls beneath it.
    auto topControl = [&](const Vec2& p) -> Selectable* {
        const auto hits = raycastAll(p);
        if (hits.empty()) return nullptr;
        return hits.front()->getComponentInParent<Selectable>();
    };
    // Hover follows the mouse only, looked up when it moves or a button changes.
    if (in.touchCount() == 0 && (at != hoverAt_ || down || up)) {
        hoverAt_ = at;
        Selectable* h = topControl(at);
        if (hovered_.get() != h) {
            if (Selectable* old = hovered_.get()) old->hovered_ = false;
            hovered_ = h;
            if (h) h->hovered_ = true;
        }
    }
    if (down) {
        Selectable* s = topControl(at);
        // A press that fails these checks or lands on nothing leaves selected_ as it was.
        if (s && s->interactable && s->isActiveAndEnabled() &&
            groupStateOf(s->gameObject()).interactable) {
            pressed_ = s;
            selected_ = s;
            s->pressed_ = true;
            s->pointerDown(at);
        }
    }
    // Read after the press step, so a control pressed just now can also be released in the same
    // call.
    Selectable* p = pressed_.get();
    if (p && held) p->pointerDrag(at);
    if (p && up) {
        // The pressed state is cleared before pointerUp, so the handler sees the control already
        // released. A control switched off while held is cleared too but gets no pointerUp.
        p->pressed_ = false;
        pressed_ = nullptr;
        bool inside = false;
        for (GameObject* o : raycastAll(at)) {
            if (o->getComponentInParent<Selectable>() == p) inside = true;
            break;  // only the topmost widget counts
        }
        if (p->isActiveAndEnabled()) p->pointerUp(at, inside);
    }
}

void UiSystem::label(const Rect& r, const std::string& text, const GuiStyle& style) {
    labels_.push_back({r, text, style});
}

void UiSystem::draw(RenderSystem& rs, bool late) {
    UiMesh mesh;
    const int h = rs.frameHeight();
    if (!late) {
        for (Graphic* g : graphicsInOrder()) {
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Color tint = Color::white();
            // The state tint applies when the Selectable sits on the graphic's own object and
            // names that graphic as its target.
            if (Selectable* s = g->gameObject().getComponent<Selectable>())
                if (s->targetGraphic.get() == g) tint = s->stateColor();
            // Alphas multiply: a control tint of 0.5 in a group at 0.5 draws at 0.25.
            tint.a *= groupStateOf(g->gameObject()).alpha;
            // Invisible widgets (faded groups, hit areas) add nothing to draw.
            if (tint.a * g->color.a <= 0) continue;
            g->populate(mesh, rt->screenRect(), tint);
        }
    } else {
        FontPtr font = world_.system<RenderAssets>().defaultFont();
        for (const Label& l : labels_) {
            if (!font) break;
            TextStyle s;
            s.size = static_cast<float>(l.style.fontSize);
            s.color = l.style.color;
            s.alignment = l.style.alignment;
            s.wrap = false;
            // Turns the label's top-left origin into the bottom-left one used for drawing. On a
            // screen 720 high, y = 10 with height 20 gives 720 - 10 - 20 = 690 as the bottom edge.
            const Rect box{l.rect.x, static_cast<float>(h) - l.rect.y - l.rect.height, l.rect.width,
                           l.rect.height};
            const TextLayoutResult r = layoutText(*font, l.text, s, Vec2(box.width, box.height));
            for (const auto& q : r.quads)
                mesh.quad(
                    {box.x + q.rect.x, box.y + q.rect.y, q.rect.z - q.rect.x, q.rect.w - q.rect.y},
                    Vec4(q.uv.x, q.uv.w, q.uv.z, q.uv.y), q.color, r.atlas);
        }
        // Emptied before the backend check below, so the queue is cleared even when nothing can be
        // submitted.
        labels_.clear();
    }
    if (mesh.batches.empty() || !rs.backend()) return;
    // The material is looked up once and kept. A failed lookup is not remembered, so the next pass
    // with something to draw tries and logs again.
    if (!material_) {
        std::string error;
        material_ = world_.system<RenderAssets>().material(std::string("UI"), error);
        if (!material_) {
            world_.log().write("Interface material missing: " + error);
            return;
        }
    }
    // One unit is one pixel with the origin at the bottom left, matching what screenRect returns.
    const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(rs.frameWidth()), 0.0f,
                                  static_cast<float>(h), -1.0f, 1.0f);
    size_t used = 0;
    for (const UiBatch& b : mesh.batches) {
        // Each batch of a pass takes its own mesh, and the pool grows only when a pass has more
        // batches than any before it.
        if (used == meshPool_.size()) meshPool_.push_back(rs.createDynamicMesh());
        const uint32_t id = meshPool_[used++];
        rs.updateDynamicMesh(id, b.vertices, b.indices);
        DrawItem item;
        item.material = material_.get();
        item.mesh = id;
        item.mainTexture = b.texture;
        rs.submit(item, ortho, Vec3(0));
    }
}

}  // namespace sl
