// Components for the engine tests: each writes "label:hook" to the world's log.
#pragma once

#include "platform/Registry.h"
#include "platform/World.h"

namespace sl::test {

// The label is read each time a line is written, so hooks that run before it is set log an empty
// label. To see "create" under a label, set it before the component is added or take it from scene
// data.
class Recorder : public Component {
public:
    std::string label;
    Ref<GameObject> target;
    Ref<Component> friendRef;
    int value = 0;
    float amount = 0;

    void note(const std::string& what) { world().log().write(label + ":" + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override {
        if (logFrames) note("frame");
    }
    void onLateFrame() override {
        if (logFrames) note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("ping"); }
    void Add(int n) { value += n; }
    // When false, silences only the two per-frame lines; all other hooks are still logged.
    bool logFrames = true;
};

// Adds no code of its own; it differs from Recorder by its type and by the order(-100) given at
// registration.
class EarlyRecorder : public Recorder {};

// A singleton in the pattern the game uses: the first instance survives loads, a later copy
// destroys its own object.
class Keeper : public Recorder {
public:
    static Ref<Keeper> Instance;
    void onCreate() override {
        note("create");
        // The note above comes first, so a duplicate logs "create" too. It must return before the
        // assignment, or Instance would end up pointing at the object about to be destroyed.
        if (Instance) {
            world().destroy(gameObject());
            return;
        }
        Instance = this;
        world().keepAcrossLoads(gameObject());
    }
};

inline void registerRecorders(Registry& r) {
    r.component<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("friend", &Recorder::friendRef)
        .field("value", &Recorder::value)
        .field("amount", &Recorder::amount)
        .field("logFrames", &Recorder::logFrames)
        .method("Ping", &Recorder::Ping)
        .method("Add", &Recorder::Add);
    r.component<EarlyRecorder>("EarlyRecorder").base<Recorder>().order(-100);
    r.component<Keeper>("Keeper").base<Recorder>();
}

}  // namespace sl::test
