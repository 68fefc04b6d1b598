// The page's canvas.
#include "platform/backends/browser/BrowserCanvas.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sl {

namespace {
// A frame after the page was hidden for a while counts as one long frame, not a jump.
constexpr double kLongestFrame = 0.1;

// The page hides its loading bar and notes the time once the first frame is on screen.
EM_JS(void, sl_page_first_frame, (), {
    if (Module.slFirstFrame) Module.slFirstFrame();
});

// A page cannot close itself: it says that the game has ended.
EM_JS(void, sl_page_ended, (), {
    if (Module.slEnded) Module.slEnded();
});

// Where the canvas's top-left corner is in the window, in CSS pixels.
EM_JS(void, sl_page_canvas_origin, (const char* selector, double* left, double* top), {
    const r = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
    HEAPF64[left >> 3] = r.left;
    HEAPF64[top >> 3] = r.top;
});
}  // namespace

BrowserCanvas::~BrowserCanvas() {
    const char* s = selector_.c_str();
    emscripten_set_touchstart_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(s, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool BrowserCanvas::open(const std::string& title, int, int, bool, std::string& error) {
    emscripten_set_window_title(title.c_str());
    resize();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // RGBA like the renderer's own framebuffer, which it resolves into the canvas with a blit
    // that needs the same format on both sides; frames are drawn opaque.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples into a framebuffer of its own and resolves it into the canvas,
    // which a multisampled canvas would refuse.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) {
        context_ = 0;
        error = "this browser offers no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* s = selector_.c_str();
    emscripten_set_touchstart_callback(s, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(s, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(s, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(s, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(s, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(s, this, EM_TRUE, onMouse);
    // Released anywhere, so that a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    return true;
}

void BrowserCanvas::resize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(selector_.c_str(), &w, &h);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    cssWidth_ = std::max(w, 1.0);
    cssHeight_ = std::max(h, 1.0);
    const int pw = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (pw == width_ && ph == height_) return;
    width_ = pw;
    height_ = ph;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
}

Vec2 BrowserCanvas::toPixels(double cssX, double cssY) const {
    // Page coordinates run down from the top; screen points run up from the bottom.
    return Vec2(static_cast<float>(cssX * width_ / cssWidth_),
                static_cast<float>(height_ - cssY * height_ / cssHeight_));
}

EM_BOOL BrowserCanvas::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* c = static_cast<BrowserCanvas*>(self);
    if (!c->input_) return EM_TRUE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int id = static_cast<int>(t.identifier);
        const Vec2 p = c->toPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                c->input_->touchDown(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                c->input_->touchMove(id, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                c->input_->touchUp(id, p);
                break;
            default:
                c->input_->touchCancel(id);
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL BrowserCanvas::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* c = static_cast<BrowserCanvas*>(self);
    if (!c->input_) return EM_FALSE;
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    // A release is heard on the whole window: its place is taken relative to the canvas.
    double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        double left = 0, top = 0;
        sl_page_canvas_origin(c->selector_.c_str(), &left, &top);
        x = static_cast<double>(e->clientX) - left;
        y = static_cast<double>(e->clientY) - top;
    }
    const Vec2 p = c->toPixels(x, y);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            c->input_->mouseDown(p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            c->input_->mouseUp(p);
            break;
        default:
            c->input_->mouseMove(p);
            return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL BrowserCanvas::onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* c = static_cast<BrowserCanvas*>(self);
    if (!c->input_) return EM_FALSE;
    Key k;
    if (std::strcmp(e->key, "Escape") == 0)
        k = Key::Escape;
    else if (std::strcmp(e->code, "NumpadEnter") == 0)
        k = Key::Enter;
    else if (std::strcmp(e->key, "Enter") == 0)
        k = Key::Return;
    else
        return EM_FALSE;  // the browser keeps its own keys
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        if (e->repeat) return EM_TRUE;
        c->input_->keyDown(k);
        // The main Enter key counts as both, as players expect either to work.
        if (k == Key::Return) c->input_->keyDown(Key::Enter);
    } else {
        c->input_->keyUp(k);
        if (k == Key::Return) c->input_->keyUp(Key::Enter);
    }
    return EM_TRUE;
}

void BrowserCanvas::poll(Input& input) {
    input_ = &input;
    resize();
    input.setScreenSize(width_, height_);
}

void BrowserCanvas::run(std::function<bool(float seconds)> frame) {
    frame_ = std::move(frame);
    lastFrame_ = emscripten_get_now();
    // Returns at once; the page's animation frames call tick from now on.
    emscripten_set_main_loop_arg(tick, this, 0, 0);
}

void BrowserCanvas::tick(void* self) {
    auto* c = static_cast<BrowserCanvas*>(self);
    const double now = emscripten_get_now();
    const double seconds = (now - c->lastFrame_) / 1000.0;
    // Displays faster than the cap skip animation frames (a little early counts as on time).
    if (c->frameRateCap_ > 0 && c->firstFrameShown_ && seconds < 0.9 / c->frameRateCap_) return;
    c->lastFrame_ = now;
    if (!c->frame_(static_cast<float>(std::clamp(seconds, 0.0, kLongestFrame)))) {
        emscripten_cancel_main_loop();
        sl_page_ended();
        return;
    }
    if (!c->firstFrameShown_) {
        c->firstFrameShown_ = true;
        sl_page_first_frame();
    }
}

}  // namespace sl
