/*
 * Drives small worlds step by step and checks which component hooks run, in what order, and when
 * references go empty. A test loads a fixture scene or builds objects by hand, advances the world
 * with step, then reads the log lines the components wrote or asks its Refs. destroy and loadScene
 * only request a change that a step carries out, so a step must lie between the request and the
 * check; destroyImmediate and loadNow act at once. Each test has its own world, but
 * Keeper::Instance is static and outlives them.
 */
#include <gtest/gtest.h>

#include "Recorders.h"
#include "platform/SceneManager.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

std::string core() {
    return fixturesDir() + "/core";
}

// Picks the lines of one recorder and strips its label: for "late", the line "late:first" becomes
// "first". Searching backwards from position 0 with rfind is a test for the prefix, so a label
// inside a line does not count.
std::vector<std::string> linesOf(World& w, const std::string& label) {
    std::vector<std::string> out;
    for (const auto& l : w.log().lines())
        if (l.rfind(label + ":", 0) == 0) out.push_back(l.substr(label.size() + 1));
    return out;
}

TEST(Lifecycle, SceneCreationRunsManagersFirstThenSceneOrder) {
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("First"), "");
    std::vector<std::string> creates;
    // The suffix ":create" has seven characters. Asking for more than seven keeps the subtraction
    // from wrapping and skips recorders that had no label when they were created.
    for (const auto& l : tw->log().lines())
        if (l.size() > 7 && l.substr(l.size() - 7) == ":create") creates.push_back(l);
    // "thing" appears twice because the prefab is placed twice; within each instance the root is
    // created before its inner object.
    const std::vector<std::string> expected = {"manager:create", "late:create",     "child:create",
                                               "thing:create",   "t1-inner:create", "thing:create",
                                               "inner:create"};
    EXPECT_EQ(creates, expected);
}

TEST(Lifecycle, FirstFrameBeforeFrameAndLateLast) {
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("First"), "");
    tw.step(2);
    const std::vector<std::string> expected = {"create", "enable", "first", "frame",
                                               "late",   "frame",  "late"};
    EXPECT_EQ(linesOf(tw.world(), "late"), expected);
    // Within one frame, every component's first frame comes before any per-frame step.
    const auto& all = tw->log().lines();
    // firstFrame starts past the end so that the first match lowers it, while lastFirst keeps
    // moving to the latest match.
    size_t lastFirst = 0, firstFrame = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].find(":first") != std::string::npos) lastFirst = i;
        if (all[i].find(":frame") != std::string::npos && i < firstFrame) firstFrame = i;
    }
    EXPECT_LT(lastFirst, firstFrame);
}

// Each overrides one per-frame hook; the world calls a registered type only for its own.
class FrameOnly : public Component {
public:
    void onFrame() override { world().log().write(std::string(typeName()) + ":frame"); }
};
class LateOnly : public Component {
public:
    void onLateFrame() override { world().log().write(std::string(typeName()) + ":late"); }
};
// Has no override of its own, so it is reached only if the inherited one counts. It logs under its
// own registered name, which tells it apart from LateOnly.
class InheritsLate : public LateOnly {};
class InterfaceOnly : public Component {
public:
    void onInterface() override { world().log().write(std::string(typeName()) + ":interface"); }
};

TEST(Lifecycle, EachPerFrameHookReachesTheRegisteredTypesThatOverrideIt) {
    TestWorld tw(core(), [](Registry& r) {
        r.component<FrameOnly>("FrameOnly");
        r.component<LateOnly>("LateOnly");
        r.component<InheritsLate>("InheritsLate").base<LateOnly>();
        r.component<InterfaceOnly>("InterfaceOnly");
    });
    GameObject& o = tw->createObject("o");
    // The components are added in the reverse of the order in which the hook kinds run, so the
    // expected order cannot come from the order of adding. Between the two components with a late
    // hook, the one added first runs first.
    o.addComponent<InterfaceOnly>();
    o.addComponent<InheritsLate>();
    o.addComponent<LateOnly>();
    o.addComponent<FrameOnly>();
    tw.step(2);
    const std::vector<std::string> frame = {"FrameOnly:frame", "InheritsLate:late", "LateOnly:late",
                                            "InterfaceOnly:interface"};
    // Two steps must give the four lines exactly twice; a hook called for a type that lacks it
    // would show up as an extra line or a changed order.
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(tw->log().lines(), expected);
}

TEST(Lifecycle, ComponentAddedDuringFrameStartsNextFrame) {
    TestWorld tw(core(), registerRecorders);
    GameObject& o = tw->createObject("o");
    auto& r = o.addComponent<Recorder>();
    r.label = "r";
    tw.step();
    // Creation and enabling run inside addComponent, before the label is assigned on the next
    // line. Their lines therefore carry an empty label, and the list expected below starts with
    // "first".
    auto& later = o.addComponent<Recorder>();
    later.label = "later";
    EXPECT_EQ(linesOf(tw.world(), "later").size(), 0u);  // hooks ran with an empty label
    tw.step();
    EXPECT_EQ(linesOf(tw.world(), "later"), (std::vector<std::string>{"first", "frame", "late"}));
}

TEST(Lifecycle, DeferredDestructionEmptiesReferencesAtFrameEnd) {
    TestWorld tw(core(), registerRecorders);
    GameObject& o = tw->createObject("doomed");
    auto& r = o.addComponent<Recorder>();
    r.label = "d";
    GameObject& child = tw->createObject("child", &o.transform());
    Ref<GameObject> objRef(&o), childRef(&child);
    Ref<Recorder> compRef(&r);
    // One full frame brings the recorder to life, so its destruction has an enabled component to
    // disable.
    tw.step();

    // This type is not in the registry, and its onFrame is called all the same.
    class Killer : public Component {
    public:
        Ref<GameObject> victim;
        bool sawAlive = false;
        void onFrame() override {
            // Once the victim is gone the reference tests false, so later frames do nothing.
            if (!victim) return;
            world().destroy(*victim);
            sawAlive = static_cast<bool>(victim);  // still there until the frame ends
        }
    };
    auto& k = tw->createObject("killer").addComponent<Killer>();
    k.victim = objRef;
    tw.step();  // killer's first frame and frame: destroys
    EXPECT_TRUE(k.sawAlive);
    EXPECT_FALSE(objRef);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    const auto lines = linesOf(tw.world(), "d");
    // Needed before indexing with size() - 2, which would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "disable");
    EXPECT_EQ(lines.back(), "destroy");
}

TEST(Lifecycle, DestroyImmediateEmptiesAtOnce) {
    TestWorld tw(core(), registerRecorders);
    GameObject& o = tw->createObject("o");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> ref(&r);
    // From here on r dangles and only ref may be asked. The object itself stays and just loses the
    // component, with no step needed.
    tw->destroyImmediate(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnablesOnce) {
    TestWorld tw(core(), registerRecorders);
    GameObject& parent = tw->createObject("p");
    GameObject& child = tw->createObject("c", &parent.transform());
    // The recorder is set up before it is added, so that "create" and "enable" are already logged
    // under "c".
    auto rec = std::make_unique<Recorder>();
    rec->label = "c";
    rec->logFrames = false;
    child.addComponent(std::move(rec));
    tw.step();
    parent.setActive(false);
    // Deactivating the parent leaves the child's own flag alone; only the combined state changes,
    // so the child comes back without being set active itself.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    tw.step();
    parent.setActive(true);
    tw.step();
    // Reactivation brings one "enable" but neither a second "create" nor a second "first".
    EXPECT_EQ(linesOf(tw.world(), "c"),
              (std::vector<std::string>{"create", "enable", "first", "disable", "enable"}));
}

TEST(Lifecycle, InactiveObjectGetsCreationOnFirstActivation) {
    TestWorld tw(core(), registerRecorders);
    GameObject& o = tw->createObject("o");
    o.setActive(false);
    // On an inactive object addComponent runs no hooks yet. The label set afterwards is thus in
    // place when activation finally logs "create".
    auto& r = o.addComponent<Recorder>();
    r.label = "r";
    r.logFrames = false;
    tw.step();
    EXPECT_TRUE(linesOf(tw.world(), "r").empty());
    o.setActive(true);
    tw.step();
    EXPECT_EQ(linesOf(tw.world(), "r"), (std::vector<std::string>{"create", "enable", "first"}));
}

TEST(Lifecycle, SurvivorKeepsStateAcrossTwoLoadsAndDuplicateDestroysItself) {
    // The static reference may still be set by another test, and a Keeper that finds it set
    // destroys its own object. It is cleared here and again at the end.
    Keeper::Instance = nullptr;
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("Second"), "");
    ASSERT_TRUE(Keeper::Instance);
    // The raw pointer stays usable over the loads only because the Keeper asks for its object to
    // be kept.
    Keeper* first = Keeper::Instance.get();
    first->value = 42;
    tw.step();
    ASSERT_TRUE(tw->scenes().loadScene("First"));
    ASSERT_TRUE(tw->scenes().loadScene("Second"));
    tw.step(2);
    EXPECT_EQ(Keeper::Instance.get(), first);
    EXPECT_EQ(first->value, 42);
    // Loading "Second" again makes another Keeper, which sees Instance taken and destroys its own
    // object, leaving one.
    EXPECT_EQ(tw->findObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    // The scene's plain object was made anew by the second load.
    EXPECT_EQ(linesOf(tw.world(), "plain2").front(), "create");
    Keeper::Instance = nullptr;
}

TEST(Lifecycle, SceneChangeRequestedInFrameHappensAtItsEnd) {
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("First"), "");
    class Changer : public Component {
    public:
        void onFrame() override {
            world().scenes().loadScene("Second");
            sceneDuring = world().scenes().activeSceneName();
        }
        std::string sceneDuring;
    };
    auto& c = tw->createObject("changer").addComponent<Changer>();
    // The change at the end of the step removes the changer together with its scene, so c must not
    // be touched afterwards and the Ref is asked instead.
    Ref<Changer> ref(&c);
    tw.step();
    EXPECT_EQ(tw->scenes().activeSceneName(), "Second");
    EXPECT_FALSE(ref);  // it belonged to the unloaded scene
}

TEST(Lifecycle, ReferencesResolveInsideAndAcrossPrefabs) {
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("First"), "");
    GameObject* child = tw->find("parent/child");
    ASSERT_NE(child, nullptr);
    auto* r = child->getComponent<Recorder>();
    ASSERT_TRUE(r->target);
    EXPECT_EQ(r->target->name(), "late");
    ASSERT_TRUE(r->friendRef);
    EXPECT_EQ(r->friendRef->gameObject().name(), "manager");
    // Each prefab instance's inner reference points into that instance.
    std::vector<Recorder*> things;
    for (auto* t : tw->findObjectsOfType<Recorder>())
        if (t->gameObject().name() == "Thing") things.push_back(t);
    // Both instances must be there before they are indexed below.
    ASSERT_EQ(things.size(), 2u);
    // The targets must differ, and each must be a child of its own Thing; a reference resolved
    // once for the prefab would be shared by both.
    EXPECT_NE(things[0]->target.get(), things[1]->target.get());
    EXPECT_EQ(things[0]->target->transform().parent(), &things[0]->transform());
    EXPECT_EQ(things[1]->gameObject().layer(), 8);
    EXPECT_NEAR(child->transform().position().x, 2.0f, 1e-5);  // parent yawed 90: +z -> +x
}

TEST(Lifecycle, InstantiateCopiesTreeAndRemapsInnerReferences) {
    TestWorld tw(core(), registerRecorders);
    ASSERT_EQ(tw->scenes().loadNow("First"), "");
    GameObject* thing = nullptr;
    // Keeps the first match only, which is the instance whose inner label is "t1-inner".
    for (auto* t : tw->findObjectsOfType<Recorder>())
        if (!thing && t->gameObject().name() == "Thing") thing = &t->gameObject();
    ASSERT_NE(thing, nullptr);
    GameObject& copy = tw->instantiate(*thing);
    auto* rootRec = copy.getComponent<Recorder>();
    ASSERT_NE(rootRec, nullptr);
    ASSERT_EQ(copy.childCount(), 1u);
    // A plain copy of the reference would still point at the source's child. References inside the
    // copied tree are redirected to their counterparts, including one to the object itself, as the
    // inner recorder shows.
    EXPECT_EQ(rootRec->target.get(), &copy.child(0));
    auto* innerRec = copy.child(0).getComponent<Recorder>();
    EXPECT_EQ(innerRec->target.get(), &copy.child(0));
    EXPECT_EQ(innerRec->label, "t1-inner");
}

}  // namespace
}  // namespace sl::test
