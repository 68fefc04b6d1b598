// The page's canvas as the game's window (emscripten's <emscripten/html5.h>): a WebGL 2
// context, the canvas kept at its CSS size times the device pixel ratio (so rotation and
// resizing follow the page), touches, the mouse and the escape and enter keys fed into the
// world's Input in pixels from the bottom-left corner, and the browser's animation frames as
// the loop. Touch events are consumed, so the page neither scrolls nor zooms nor sees the
// mouse events a browser makes up after a touch.
#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/Window.h"

namespace sl {

class BrowserCanvas : public Window {
public:
    explicit BrowserCanvas(std::string selector = "#canvas") : selector_(std::move(selector)) {}
    ~BrowserCanvas() override;
    BrowserCanvas(const BrowserCanvas&) = delete;
    BrowserCanvas& operator=(const BrowserCanvas&) = delete;

    bool open(const std::string& title, int width, int height, bool fullscreen,
              std::string& error) override;
    bool desktopGL() const override { return false; }
    void poll(Input& input) override;
    void setFrameRateCap(int fps) override { frameRateCap_ = fps; }
    void run(std::function<bool(float seconds)> frame) override;

private:
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static void tick(void* self);
    void resize();
    Vec2 toPixels(double cssX, double cssY) const;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    Input* input_ = nullptr;
    std::function<bool(float)> frame_;
    double cssWidth_ = 1, cssHeight_ = 1;
    int width_ = 1, height_ = 1;
    int frameRateCap_ = 0;
    double lastFrame_ = 0;
    bool firstFrameShown_ = false;
};

}  // namespace sl
