// A restless player for the soak: taps characters, tiles, breakables and the interface's
// controls, drags, presses escape and enter, and waits, at random but repeatably from its seed.
// Targets are found in the running scene each time (tiles and characters through the camera,
// controls through the interface's hit test), so new scenes, pieces and menus take part as they
// appear. It acts only through the runner's pointer and keys, as a finger would.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "app/HeadlessRunner.h"

namespace sl {

class RestlessPlayer {
public:
    RestlessPlayer(HeadlessRunner& runner, std::uint64_t seed) : runner_(runner), random_(seed) {}

    // Does one thing (a tap, a drag, a key or a wait, then a short pause), stepping frames
    // through the runner; waits end early once `stop` says so.
    void act(const std::function<bool()>& stop);

private:
    bool tapCharacter();
    bool tapTile();
    bool tapControl();
    bool tapBreakable();
    void tapAnywhere();
    void drag();
    void key();
    void wait(double seconds);
    void waitStill();

    // Taps there with the mouse or a finger, at random.
    void tap(const Vec2& at);
    float uniform(float low, float high);
    int below(int n);

    HeadlessRunner& runner_;
    std::mt19937_64 random_;
    std::function<bool()> stop_;
};

}  // namespace sl
