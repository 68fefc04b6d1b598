// Input state of one frame: touches (touch 0 is what the game reads), mouse button 0 and
// position, a few keys, and the screen size in pixels. Positions are pixels from the
// bottom-left corner. A backend (window, browser) or the headless runner feeds it between
// frames; World::step calls endFrame last, which turns this frame's edges into holds. A press
// and release fed between the same two frames are seen on two frames, down then up.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace sl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
    bool endPending = false;  // released before its first frame was seen
};

enum class Key { Escape, Enter, Return, F11, Space, Backspace, Count };

class Input {
public:
    // Feeding, between frames.
    void touchDown(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    void touchUp(int finger, Vec2 position);
    void touchCancel(int finger);
    void mouseDown(Vec2 position);
    void mouseMove(Vec2 position);
    void mouseUp(Vec2 position);
    void keyDown(Key k);
    void keyUp(Key k);
    void setScreenSize(int width, int height);

    // Reading, during a frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
    bool mouseButtonDown() const { return mouseDown_; }  // went down this frame
    bool mouseButton() const { return mouseHeld_; }      // held (the down frame included)
    bool mouseButtonUp() const { return mouseUp_; }      // went up this frame
    Vec2 mousePosition() const { return mousePosition_; }
    bool keyPressed(Key k) const { return keyPressed_[static_cast<int>(k)]; }  // this frame
    bool keyHeld(Key k) const { return keyHeld_[static_cast<int>(k)]; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // End of a frame: ended touches leave, began and moved ones become stationary, edges clear.
    void endFrame();

private:
    Touch* findTouch(int finger);

    std::vector<Touch> touches_;
    std::vector<Touch> pendingRemoval_;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    bool mouseUpPending_ = false;
    Vec2 mousePosition_{0, 0};
    bool keyPressed_[static_cast<int>(Key::Count)] = {};
    bool keyHeld_[static_cast<int>(Key::Count)] = {};
    int screenWidth_ = 1080, screenHeight_ = 1920;
};

}  // namespace sl
