// GLFW window and input.
#include "platform/backends/glfw/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace sl {

namespace {
constexpr int defaultWidth = 540, defaultHeight = 960;

// The primary monitor's work area; the whole screen where GLFW cannot tell panels apart (3.2).
bool workArea(int& width, int& height) {
    // Without a monitor the function returns false, and open() keeps the default size.
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return false;
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 3)
    int x = 0, y = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
#else
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (!mode) return false;
    width = mode->width;
    height = mode->height;
#endif
    return width > 0 && height > 0;
}
}  // namespace

// Scales the default size by one factor, so its 9:16 shape is kept, and never enlarges it. A work
// area of 1366 by 728 gives min(1, 2.28, 0.6825), hence a window of 369 by 655. At 1920 by 1080
// the height would allow 1.0125, so the cap leaves 540 by 960.
void GlfwWindow::fitWorkArea(int workWidth, int workHeight, int& width, int& height) {
    // A title bar and borders take about a tenth of a small screen's height.
    const float scale = std::min({1.0f, 0.9f * static_cast<float>(workWidth) / defaultWidth,
                                  0.9f * static_cast<float>(workHeight) / defaultHeight});
    width = std::max(16, static_cast<int>(std::lround(defaultWidth * scale)));
    height = std::max(16, static_cast<int>(std::lround(defaultHeight * scale)));
}

// The window has to go before GLFW shuts down. glfwTerminate is only called if this object's
// glfwInit succeeded.
GlfwWindow::~GlfwWindow() {
    if (window_) glfwDestroyWindow(window_);
    if (initialised_) glfwTerminate();
}

// On success the window's GL context is current, which GlesBackend needs before it is constructed.
// On failure error holds the reason, and the destructor cleans up whatever was set up.
bool GlfwWindow::open(const std::string& title, int width, int height, bool fullscreen,
                      std::string& error) {
    if (!glfwInit()) {
        error = "the window system is not available (no display?)";
        return false;
    }
    initialised_ = true;
    // If either dimension is missing, both are replaced, so a given width with height 0 is
    // ignored.
    if (width <= 0 || height <= 0) {
        int workWidth = 0, workHeight = 0;
        width = defaultWidth;
        height = defaultHeight;
        if (workArea(workWidth, workHeight)) fitWorkArea(workWidth, workHeight, width, height);
    }
    windowedW_ = width;
    windowedH_ = height;
    // OpenGL ES 3.0 first: the same shader dialect as WebGL 2.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!window_) {
        // Hints persist between calls, so the OpenGL ES ones are cleared before desktop OpenGL is
        // tried.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
        desktopGL_ = true;
    }
    if (!window_) {
        error = "no window with an OpenGL ES 3 or OpenGL 3.3 context could be opened";
        return false;
    }
    // The static callbacks find their object through this pointer, so the object must stay at the
    // same address while the window exists.
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, keyCallback);
    glfwSetMouseButtonCallback(window_, buttonCallback);
    glfwSetCursorPosCallback(window_, cursorCallback);
    glfwMakeContextCurrent(window_);
    // toPixels() scales by these sizes, so they need values before the first mouse event.
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    if (fullscreen) toggleFullscreen();
    return true;
}

// Scales from window units to framebuffer pixels, which differ on high-density screens. With a 540
// by 960 window and a 1080 by 1920 framebuffer, (100, 50) becomes (200, 1920 - 100) = (200, 1820).
Vec2 GlfwWindow::toPixels(double x, double y) const {
    int ww = 1, wh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    const double sx = ww > 0 ? static_cast<double>(fbWidth_) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fbHeight_) / wh : 1.0;
    // Window coordinates run down from the top; screen points run up from the bottom.
    return Vec2(static_cast<float>(x * sx), static_cast<float>(fbHeight_ - y * sy));
}

void GlfwWindow::keyCallback(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    // input_ is null until the first poll(), so earlier events are dropped. Repeats are dropped
    // too, so holding a key gives a single keyDown.
    if (!self || !self->input_ || action == GLFW_REPEAT) return;
    Key k;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            k = Key::Escape;
            break;
        case GLFW_KEY_ENTER:
            k = Key::Return;
            break;
        case GLFW_KEY_KP_ENTER:
            k = Key::Enter;
            break;
        case GLFW_KEY_F11:
            k = Key::F11;
            break;
        case GLFW_KEY_SPACE:
            k = Key::Space;
            break;
        case GLFW_KEY_BACKSPACE:
            k = Key::Backspace;
            break;
        default:
            return;
    }
    if (action == GLFW_PRESS) {
        self->input_->keyDown(k);
        // The main Enter key counts as both, as players expect either to work.
        if (k == Key::Return) self->input_->keyDown(Key::Enter);
        // Only a flag is set here; poll() switches the mode once glfwPollEvents has returned, not
        // in the middle of event handling.
        if (k == Key::F11) self->toggleRequested_ = true;
    } else {
        self->input_->keyUp(k);
        if (k == Key::Return) self->input_->keyUp(Key::Enter);
    }
}

void GlfwWindow::buttonCallback(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (!self || !self->input_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    // The button event carries no position, so the cursor is asked for it.
    glfwGetCursorPos(w, &x, &y);
    const Vec2 p = self->toPixels(x, y);
    if (action == GLFW_PRESS)
        self->input_->mouseDown(p);
    else if (action == GLFW_RELEASE)
        self->input_->mouseUp(p);
}

void GlfwWindow::cursorCallback(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    if (!self || !self->input_) return;
    self->input_->mouseMove(self->toPixels(x, y));
}

// The callbacks run inside glfwPollEvents and write to this input. The pointer is kept afterwards,
// so the input must outlive any further event handling.
void GlfwWindow::poll(Input& input) {
    input_ = &input;
    glfwPollEvents();
    if (toggleRequested_) {
        toggleRequested_ = false;
        toggleFullscreen();
    }
    // Read after a possible mode switch, so that the new size applies at once. A minimised window
    // can report 0, which the next line raises to 1.
    glfwGetFramebufferSize(window_, &fbWidth_, &fbHeight_);
    input.setScreenSize(fbWidth_ > 0 ? fbWidth_ : 1, fbHeight_ > 0 ? fbHeight_ : 1);
}

bool GlfwWindow::shouldClose() const {
    return !window_ || glfwWindowShouldClose(window_);
}
void GlfwWindow::swap() {
    glfwSwapBuffers(window_);
}
// Acts on the current context, so open() must have succeeded first.
void GlfwWindow::setVsync(bool on) {
    glfwSwapInterval(on ? 1 : 0);
}
double GlfwWindow::time() const {
    return glfwGetTime();
}

// Runs until the window should close or frame returns false; in the latter case that last frame
// isn't swapped. It doesn't poll for events itself, so frame has to call poll() for input and
// close requests to arrive.
void GlfwWindow::run(std::function<bool(float seconds)> frame) {
    setVsync(true);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!shouldClose()) {
        const Clock::time_point now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!frame(dt)) return;
        swap();
        if (frameRateCap_ <= 0) continue;
        // The period counts from the start of the frame, so drawing and swapping are part of it.
        // With a cap of 50 the period is 20 ms, and a frame that took 12 ms sleeps about 8.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / frameRateCap_));
        if (Clock::now() < now + period) std::this_thread::sleep_until(now + period);
    }
}

void GlfwWindow::toggleFullscreen() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    if (!fullscreen_) {
        // Position and size are saved before the switch, because they are what the way back
        // restores.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedW_, &windowedH_);
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        // Leaves before the flag flips, so fullscreen_ still matches the window.
        if (!mode) return;
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        // A null monitor makes the window windowed again; the refresh rate is ignored in that
        // case.
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
    }
    fullscreen_ = !fullscreen_;
}

}  // namespace sl
