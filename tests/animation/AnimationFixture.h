// Shared pieces of the animation tests: a probe component with animatable fields and event
// methods, and a small animated object ("Robot" with children "Arm/Hand").
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "support/TestWorld.h"

namespace sl::test {

class AnimProbe : public Component {
public:
    float value = 0;
    int count = 0;
    bool flag = false;
    Color tint = Color::black();

    std::vector<float> seen;                      // value as each onFrame read it
    std::vector<std::string> calls;               // events received
    std::vector<std::string>* journal = nullptr;  // a copy of them that outlives the probe

    void onFrame() override { seen.push_back(value); }
    void Step(int i) { record("Step:" + std::to_string(i)); }
    void Say(std::string s) { record("Say:" + s); }
    void Vanish() {
        record("Vanish");
        world().destroyImmediate(gameObject());
    }

private:
    void record(const std::string& call) {
        calls.push_back(call);
        if (journal) journal->push_back(call);
    }
};

inline void registerProbe(Registry& r) {
    r.component<AnimProbe>("AnimProbe")
        .field("value", &AnimProbe::value)
        .field("count", &AnimProbe::count)
        .field("flag", &AnimProbe::flag)
        .field("tint", &AnimProbe::tint)
        .method("Step", &AnimProbe::Step)
        .method("Say", &AnimProbe::Say)
        .method("Vanish", &AnimProbe::Vanish);
}

struct Robot {
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    AnimProbe* probe = nullptr;
    Animator* anim = nullptr;
};

// A world whose content folder is tests/fixtures (controllers under animation/).
class AnimationWorld : public TestWorld {
public:
    AnimationWorld() : TestWorld(fixturesDir(), registerProbe) {}

    Robot robot(const std::string& controller, const std::string& name = "Robot") {
        Robot r;
        r.root = &world().createObject(name);
        r.arm = &world().createObject("Arm", &r.root->transform());
        r.hand = &world().createObject("Hand", &r.arm->transform());
        r.probe = &r.root->addComponent<AnimProbe>();
        r.anim = &r.root->addComponent<Animator>();
        r.anim->controller = controller;
        return r;
    }

    // Log lines that contain `text`.
    int countLines(const std::string& text) {
        int n = 0;
        for (const auto& l : world().log().lines())
            n += l.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace sl::test
