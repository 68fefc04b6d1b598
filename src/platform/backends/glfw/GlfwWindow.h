// The desktop window with GLFW (kept within the GLFW 3.2 API, which the web build's GLFW
// provides): an OpenGL ES 3 context (desktop GL 3.3 core when ES is missing), resizing,
// fullscreen toggling, and the mouse and keys fed into the world's Input (pixels from the
// bottom-left corner of the framebuffer). Its loop waits for vsync and also caps the frame
// rate itself (some displays, such as Xvfb, ignore the swap interval).
#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/Window.h"

struct GLFWwindow;

namespace sl {

class GlfwWindow : public Window {
public:
    GlfwWindow() = default;
    ~GlfwWindow() override;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // A width or height of 0 asks for the default portrait window, made smaller where the
    // screen needs it.
    bool open(const std::string& title, int width, int height, bool fullscreen,
              std::string& error) override;
    // The default size shrunk, keeping its shape, to fit a work area (the screen less its panels)
    // with room left for the window's frame.
    static void fitWorkArea(int workWidth, int workHeight, int& width, int& height);
    bool desktopGL() const override { return desktopGL_; }
    void poll(Input& input) override;
    void setFrameRateCap(int fps) override { frameRateCap_ = fps; }
    void run(std::function<bool(float seconds)> frame) override;

    bool shouldClose() const;
    void swap();
    void setVsync(bool on);
    void toggleFullscreen();
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }
    double time() const;

private:
    static void keyCallback(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void buttonCallback(GLFWwindow* w, int button, int action, int mods);
    static void cursorCallback(GLFWwindow* w, double x, double y);
    Vec2 toPixels(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    Input* input_ = nullptr;
    bool desktopGL_ = false;
    bool fullscreen_ = false;
    bool toggleRequested_ = false;
    int windowedX_ = 100, windowedY_ = 100, windowedW_ = 540, windowedH_ = 960;
    int fbWidth_ = 0, fbHeight_ = 0;
    int frameRateCap_ = 60;
    bool initialised_ = false;
};

}  // namespace sl
