// The interface system: keeps the canvases, routes the pointer (touch 0, else the mouse) to
// controls at frame step 1 (press on the topmost widget, drags, release inside or outside),
// answers hit tests (the widgets under a screen point, top first), remembers the selected
// control, and draws the canvases after the scene and the immediate-mode labels at the end of
// the frame. Hit tests and controls work without a render backend.
#pragma once

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace sl {

class Canvas;
class Graphic;
class Selectable;
class RenderSystem;

// Style of an immediate-mode label.
struct GuiStyle {
    int fontSize = 14;  // pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    // Objects with a hit-taking graphic whose rectangle holds the screen point, top first.
    std::vector<GameObject*> raycastAll(const Vec2& screenPoint) const;
    bool isPointerOverInterface(const Vec2& screenPoint) const;
    // The control last pressed (cleared when it goes away).
    Selectable* selected() const { return selected_.get(); }
    void setSelected(Selectable* s) { selected_ = s; }

    // An immediate-mode label for this frame; the rectangle is in pixels from the screen's
    // top left (x right, y down), as GUI passes lay out.
    void label(const Rect& topLeftRect, const std::string& text, const GuiStyle& style);

    // Graphics of the canvases in drawing order (bottom first).
    std::vector<Graphic*> graphicsInOrder() const;

    void onInput() override;
    void onEndFrame() override;

private:
    void draw(RenderSystem& rs, bool labels);
    World& world_;
    std::vector<Canvas*> canvases_;
    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    Vec2 hoverAt_{-1, -1};  // where the mouse was when the hover was last looked up
    Ref<Selectable> selected_;
    struct Label {
        Rect rect;
        std::string text;
        GuiStyle style;
    };
    std::vector<Label> labels_;
    std::vector<uint32_t> meshPool_;
    int overlay_ = 0, lateOverlay_ = 0;
    MaterialPtr material_;
};

}  // namespace sl
