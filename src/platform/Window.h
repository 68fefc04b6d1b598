// The surface the game draws into and the device input that comes with it: a desktop window
// (backends/glfw) or a page's canvas (backends/browser), each with a current OpenGL ES 3 or
// WebGL 2 context once open. The frame loop runs through the window, because a browser calls
// each frame back instead of letting a loop run.
#pragma once

#include <functional>
#include <string>

namespace sl {

class Input;

class Window {
public:
    virtual ~Window() = default;

    // Opens the window and makes its context current; false with a reason. A width or height
    // of 0 asks for the backend's own size (a desktop window that fits the screen).
    virtual bool open(const std::string& title, int width, int height, bool fullscreen,
                      std::string& error) = 0;
    // True when the context is desktop GL (shaders take the 330 core version line).
    virtual bool desktopGL() const = 0;
    // Feeds pending events into `input`, and the drawable size in pixels.
    virtual void poll(Input& input) = 0;
    // Frames per second the loop keeps to at most (0: the display's pace).
    virtual void setFrameRateCap(int fps) = 0;
    // Calls `frame` once per displayed frame with the real seconds since the previous one,
    // presenting after each, until it returns false or the window closes. A browser's loop
    // returns at once and keeps `frame`, and all it holds, alive for as long as the page.
    virtual void run(std::function<bool(float seconds)> frame) = 0;
};

}  // namespace sl
