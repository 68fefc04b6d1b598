/*
 * Each call of act rolls once for a kind of gesture, performs it through the runner and usually
 * ends with a short pause. A gesture that aims at something returns false when it finds no usable
 * target, and a tap at a random point then takes its place. The random draws share one generator,
 * so an added, removed or reordered draw changes everything that follows for the same seed. The
 * stop callback is kept for the two waits, which ask it after each frame they step.
 */
#include "app/tools/RestlessPlayer.h"

#include <cmath>
#include <vector>

#include "app/TapTargets.h"
#include "board/WaypointGlobals.h"
#include "mechanisms/Breakable.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace sl {

namespace {

// Climbs from the object through its parents, the object itself included, because a hit may land
// on a child of the control. A null object gives false.
bool within(const GameObject* o, const GameObject& control) {
    for (; o; o = o->parent())
        if (o == &control) return true;
    return false;
}

}  // namespace

float RestlessPlayer::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without a draw, so the generator does not
// advance.
int RestlessPlayer::below(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

void RestlessPlayer::tap(const Vec2& at) {
    runner_.tap(at, below(4) == 0 ? PointerKind::Touch : PointerKind::Mouse);
}

void RestlessPlayer::act(const std::function<bool()>& stop) {
    // Kept as a member so that the waits can poll it without passing it through each gesture.
    stop_ = stop;
    // Weights of what a restless player does next.
    const int roll = below(100);
    // The bounds below are running totals of percentages: rolls 0 to 21 tap a character (22 in
    // 100) and 22 to 56 tap a tile (35 in 100). Widening one band takes its share from the next.
    bool done = true;
    if (roll < 22)
        done = tapCharacter();
    else if (roll < 57)
        done = tapTile();
    else if (roll < 70)
        done = tapControl();
    else if (roll < 73)
        done = tapBreakable();
    else if (roll < 78)
        tapAnywhere();
    else if (roll < 83)
        drag();
    else if (roll < 88)
        key();
    else if (roll < 96)
        wait(uniform(0.2f, 3.0f));
    else
        waitStill();
    if (!done) tapAnywhere();
    // Fingers rest a moment between gestures, sometimes not at all.
    if (below(3) != 0) wait(uniform(0.0f, 0.8f));
}

bool RestlessPlayer::tapCharacter() {
    Vec2 at;
    std::string why;
    if (!characterScreenPoint(runner_.world(), 1 + below(3), at, why)) return false;
    tap(at);
    return true;
}

bool RestlessPlayer::tapTile() {
    World& world = runner_.world();
    const std::vector<WaypointGlobals*> tiles = world.findObjectsOfType<WaypointGlobals>();
    if (tiles.empty()) return false;
    // Four draws at most, and the same tile may come up again. A tile without a usable screen
    // point costs one try.
    for (int tries = 0; tries < 4; ++tries) {
        const WaypointGlobals* g =
            tiles[static_cast<size_t>(below(static_cast<int>(tiles.size())))];
        Vec2 at;
        std::string why;
        if (tileScreenPoint(world, g->transform().position(), at, why)) {
            tap(at);
            return true;
        }
    }
    return false;
}

bool RestlessPlayer::tapControl() {
    World& world = runner_.world();
    std::vector<Selectable*> controls;
    for (Selectable* s : world.findObjectsOfType<Selectable>())
        if (s->interactable && s->isActiveAndEnabled()) controls.push_back(s);
    if (controls.empty()) return false;
    Selectable& control = *controls[static_cast<size_t>(below(static_cast<int>(controls.size())))];
    const RectTransform* rect = control.getComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = rect->screenRect();
    UiSystem& ui = world.system<UiSystem>();
    // A point of the control that the hit test gives to it (not to a widget above it).
    for (int tries = 0; tries < 6; ++tries) {
        // Stays a tenth of the size away from each edge: a control at x 100 with width 200 is hit
        // between 120 and 280.
        const Vec2 at(r.x + r.width * uniform(0.1f, 0.9f), r.y + r.height * uniform(0.1f, 0.9f));
        const std::vector<GameObject*> hits = ui.raycastAll(at);
        // Only the first hit counts, so a control covered at this point by something outside it
        // gets another try elsewhere.
        if (hits.empty() || !within(hits.front(), control.gameObject())) continue;
        // Half of the hits on a slider become a drag along it, and the rest are plain taps.
        if (dynamic_cast<Slider*>(&control) && below(2) == 0) {
            runner_.press(at, PointerKind::Mouse);
            runner_.stepFrame();
            const int steps = 2 + below(8);
            const float toX = r.x + r.width * uniform(0.0f, 1.0f);
            for (int i = 1; i <= steps; ++i) {
                // Since i starts at 1 and ends at steps, the last move lands on toX: from 100 to
                // 200 in 4 steps the pointer visits 125, 150, 175 and 200. Each move gets its own
                // frame, and y stays fixed.
                runner_.move(Vec2(at.x + (toX - at.x) * static_cast<float>(i) / steps, at.y));
                runner_.stepFrame();
            }
            runner_.release();
            runner_.stepFrame();
        } else {
            tap(at);
        }
        return true;
    }
    return false;
}

bool RestlessPlayer::tapBreakable() {
    World& world = runner_.world();
    const Camera* camera = Camera::main(world);
    const std::vector<Breakable*> pots = world.findObjectsOfType<Breakable>();
    if (!camera || pots.empty()) return false;
    const Breakable& pot = *pots[static_cast<size_t>(below(static_cast<int>(pots.size())))];
    Vec3 centre = pot.transform().position();
    // With a collider the aim is the middle of its world bounds, as the object's origin need not
    // lie at its centre.
    if (const Collider* c = pot.getComponent<Collider>()) {
        Vec3 lo, hi;
        c->worldBounds(lo, hi);
        centre = (lo + hi) * 0.5f;
    }
    const Vec3 s = camera->worldToScreenPoint(centre);
    // A depth of zero or less means the point is not in front of the camera, so its x and y are no
    // place to tap.
    if (s.z <= 0) return false;
    tap(Vec2(s.x, s.y));
    return true;
}

void RestlessPlayer::tapAnywhere() {
    const Input& in = runner_.world().input();
    tap(Vec2(uniform(0, static_cast<float>(in.screenWidth())),
             uniform(0, static_cast<float>(in.screenHeight()))));
}

void RestlessPlayer::drag() {
    const Input& in = runner_.world().input();
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    Vec2 at(uniform(0, w), uniform(0, h));
    const PointerKind kind = below(2) == 0 ? PointerKind::Touch : PointerKind::Mouse;
    runner_.press(at, kind);
    runner_.stepFrame();
    const int frames = 3 + below(40);
    // One fixed step per frame, up to 3% of the width and 1% of the height. On a screen 1000 wide,
    // 42 frames of 30 cover 1260, so a drag can run past the edge.
    const Vec2 step(uniform(-0.03f, 0.03f) * w, uniform(-0.01f, 0.01f) * h);
    for (int i = 0; i < frames; ++i) {
        at += step;
        runner_.move(at);
        runner_.stepFrame();
    }
    runner_.release();
    runner_.stepFrame();
}

void RestlessPlayer::key() {
    Input& in = runner_.world().input();
    const Key k = below(3) == 0 ? Key::Enter : Key::Escape;
    // The key stays down across one frame, and its release waits for the next frame that something
    // else steps.
    in.keyDown(k);
    runner_.stepFrame();
    in.keyUp(k);
}

void RestlessPlayer::wait(double seconds) {
    World& world = runner_.world();
    const double start = world.time().time;
    // Game time may stand still (a pause): frames bound the wait as well.
    const long limit = static_cast<long>(std::ceil(seconds / runner_.dt())) + 1;
    // The small margin keeps rounding in the summed time from costing an extra frame.
    for (long i = 0; i < limit && world.time().time - start < seconds - 1e-6; ++i) {
        runner_.stepFrame();
        if (stop_ && stop_()) return;
    }
}

void RestlessPlayer::waitStill() {
    // Up to twenty seconds' worth of frames, counted rather than timed, so characters that never
    // settle cannot hold the run. If they are still already, no frame is stepped.
    const long limit = static_cast<long>(std::ceil(20.0 / runner_.dt()));
    for (long i = 0; i < limit && !charactersStill(runner_.world()); ++i) {
        runner_.stepFrame();
        if (stop_ && stop_()) return;
    }
}

}  // namespace sl
