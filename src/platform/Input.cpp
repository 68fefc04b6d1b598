// Input state.
#include "platform/Input.h"

#include <algorithm>

namespace sl {

// Turns touch, mouse and key calls into state that stays steady for a frame. Feeding sets phases
// and one-frame flags, the frame reads them, and endFrame ages them. A release that comes before
// its press was seen is held back and shown one frame later. Lookups by finger match live touches
// only, so a finger can go down again while its ended touch is still listed.
Touch* Input::findTouch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::touchDown(int finger, Vec2 p) {
    if (Touch* t = findTouch(finger)) {
        // A second down of a live finger moves its touch and starts no new one.
        t->position = p;
        return;
    }
    touches_.push_back({finger, p, TouchPhase::Began});
}

void Input::touchMove(int finger, Vec2 p) {
    if (Touch* t = findTouch(finger)) {
        t->position = p;
        // Began has to stay visible until endFrame, so a move before that changes the position
        // only.
        if (t->phase != TouchPhase::Began && !t->endPending) t->phase = TouchPhase::Moved;
    }
}

void Input::touchUp(int finger, Vec2 p) {
    if (Touch* t = findTouch(finger)) {
        t->position = p;
        if (t->phase == TouchPhase::Began)
            t->endPending = true;
        else
            t->phase = TouchPhase::Ended;
    }
}

void Input::touchCancel(int finger) {
    if (Touch* t = findTouch(finger)) t->phase = TouchPhase::Canceled;
}

void Input::mouseDown(Vec2 p) {
    mousePosition_ = p;
    // A repeated down while the button is held is not a new press.
    if (!mouseHeld_) mouseDown_ = true;
    mouseHeld_ = true;
}

void Input::mouseMove(Vec2 p) {
    mousePosition_ = p;
}

void Input::mouseUp(Vec2 p) {
    mousePosition_ = p;
    if (!mouseHeld_) return;
    // A press and release between two frames still shows the press for one frame.
    if (mouseDown_) {
        mouseUpPending_ = true;
        return;
    }
    mouseHeld_ = false;
    mouseUp_ = true;
}

void Input::keyDown(Key k) {
    const int i = static_cast<int>(k);
    // Repeats of a held key do not count as presses. A press stays visible until endFrame even
    // when keyUp comes before it.
    if (!keyHeld_[i]) keyPressed_[i] = true;
    keyHeld_[i] = true;
}

void Input::keyUp(Key k) {
    keyHeld_[static_cast<int>(k)] = false;
}

void Input::setScreenSize(int w, int h) {
    // At least 1, so that a reader can divide by the size.
    screenWidth_ = std::max(1, w);
    screenHeight_ = std::max(1, h);
}

void Input::endFrame() {
    // Must come before the loop below, which makes new Ended touches that a frame has yet to see.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        // A tap fed between two frames reads Began on the first frame, Ended on the second and is
        // gone on the third.
        t.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.endPending = false;
    }
    mouseDown_ = false;
    mouseUp_ = false;
    // Comes after the flags are cleared, or the delayed release would be wiped before a frame saw
    // it.
    if (mouseUpPending_) {
        mouseUpPending_ = false;
        mouseHeld_ = false;
        mouseUp_ = true;
    }
    std::fill(std::begin(keyPressed_), std::end(keyPressed_), false);
}

}  // namespace sl
