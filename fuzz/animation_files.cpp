// Fuzz target for the animation controller and clip readers and the animator that plays what
// they accept. Input: a controller file, a line "---", then a clip file (the controller may
// name it as "animation/c.clip.json").
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/PlatformTypes.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"

namespace {

using namespace sl;

// Each input is split into two files under one temporary content folder, and a new World loads
// them through an Animator on a small Robot, Arm, Hand hierarchy. The probe component gives the
// input fields of several types and two methods to name. The folder and the type registry live for
// the whole process, while the world lasts for one input. The world is stepped with parameters
// set, then once more after play() and rebind().
class FuzzProbe : public Component {
public:
    float value = 0;
    int count = 0;
    bool flag = false;
    Color tint;
    void Hit(int) {}
    void Hide() { gameObject().setActive(false); }
};

// The content folder the inputs are written into, removed when the process ends.
class Folder {
public:
    Folder() {
        std::string templ = "/tmp/sl-fuzz-anim-XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        // mkdtemp needs a writable, terminated buffer, and copying the string's range leaves its
        // terminator out.
        buf.push_back('\0');
        const char* made = ::mkdtemp(buf.data());
        root = made ? made : "/tmp";
        files::makeDirectories(root + "/animation");
    }
    ~Folder() {
        // rmdir removes only empty folders, so the order is files, then the subfolder, then the
        // root.
        files::removeFile(root + "/animation/c.controller.json");
        files::removeFile(root + "/animation/c.clip.json");
        ::rmdir((root + "/animation").c_str());
        ::rmdir(root.c_str());
    }
    Folder(const Folder&) = delete;
    std::string root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // For "{}", the separator and "[]", cut is 2 and the clip starts at 7, past the separator's
    // five characters. Without a separator the whole input is the controller and the clip is
    // empty.
    const size_t cut = input.find("\n---\n");
    const std::string controller = input.substr(0, cut);
    const std::string clip = cut == std::string::npos ? "" : input.substr(cut + 5);
    static const Folder folder;
    const std::string& root = folder.root;
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the world reads them. Opening also discards the previous input's text.
    std::ofstream(root + "/animation/c.controller.json", std::ios::binary) << controller;
    std::ofstream(root + "/animation/c.clip.json", std::ios::binary) << clip;

    static const std::unique_ptr<Registry> made = [] {
        auto r = std::make_unique<Registry>();
        registerPlatformTypes(*r);
        r->component<FuzzProbe>("FuzzProbe")
            .field("value", &FuzzProbe::value)
            .field("count", &FuzzProbe::count)
            .field("flag", &FuzzProbe::flag)
            .field("tint", &FuzzProbe::tint)
            .method("Hit", &FuzzProbe::Hit)
            .method("Hide", &FuzzProbe::Hide);
        return r;
    }();
    const Registry& registry = *made;
    WorldPaths paths;
    paths.content = root;
    paths.data = root + "/data";
    paths.config = root + "/config";
    World world(registry, paths);
    world.log().setEcho(false);

    GameObject& o = world.createObject("Robot");
    GameObject& arm = world.createObject("Arm", &o.transform());
    world.createObject("Hand", &arm.transform());
    o.addComponent<FuzzProbe>();
    Animator& a = o.addComponent<Animator>();
    a.controller = "animation/c.controller.json";
    // Starts with a step of no time, then mixes short steps with a long one.
    const float steps[] = {0.0f, 0.016f, 0.3f, 0.1f, 0.05f};
    for (float dt : steps) {
        a.setBool("A", true);
        a.setInteger("B", 2);
        a.setFloat("C", 0.5f);
        a.setTrigger("D");
        world.step(dt);
        // If Hide() ran during the step, this switches the object back on for the next one.
        o.setActive(true);
    }
    a.play("A", 0, 0.5f);
    a.rebind();
    world.step(0.2f);
    (void)a.normalizedTime(0);
    (void)a.currentStateName(1);
    return 0;
}
