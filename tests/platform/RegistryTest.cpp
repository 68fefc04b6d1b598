/*
 * Checks that a type described once in the registry can be filled from scene data, called by
 * method name and written as numbers. Everything has a field of nearly every supported kind, and
 * registerEverything gives each its name in the data. The first test writes a scene to a temporary
 * project and loads it; the next two look up the TypeInfo and use its methods and fields directly.
 * The last one needs no scene and checks how components are found up and down a tree.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/SceneManager.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// The values have a gap, so a name must map to its value and not to its position in the list.
enum class Mood { Calm = 0, Busy = 3 };
// Each value is a single bit, which lets several names be combined into one number.
enum class Flags { A = 2, B = 4, C = 8 };

struct Entry {
    int number = 0;
    std::string title;
    std::vector<bool> found;
    Ref<GameObject> where;
};

class Everything : public Component {
public:
    Mood mood = Mood::Calm;
    Flags flags = Flags::A;
    Entry entry;
    std::vector<Entry> entries;
    std::array<Ref<Everything>, 3> others;
    std::vector<Ref<Transform>> points;
    LayerMask mask;
    Curve curve;
    Gradient gradient;
    Color color;
    // The identity rotation, with w first.
    Quat turn{1, 0, 0, 0};
    Vec2 size{0, 0};
    double exact = 0;
    std::string said;
    int sum = 0;
    GameObject* lastObject = nullptr;

    void Say(std::string s) { said = s; }
    void AddUp(int n) { sum += n; }
    void Scale(float f) { sum = static_cast<int>(static_cast<float>(sum) * f); }
    void Toggle(bool on) { sum = on ? 1 : -1; }
    void Point(GameObject* o) { lastObject = o; }
};

void registerEverything(Registry& r) {
    r.enumeration<Mood>("Everything.Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    // The final true marks the enumeration as a set of flags, so the data may give a list of
    // names.
    r.enumeration<Flags>("Everything.Flags", {{"A", Flags::A}, {"B", Flags::B}, {"C", Flags::C}},
                         true);
    r.record<Entry>("Everything.Entry")
        .field("number", &Entry::number)
        .field("title", &Entry::title)
        .field("found", &Entry::found)
        .field("where", &Entry::where);
    r.component<Everything>("Everything")
        .field("mood", &Everything::mood)
        .field("flags", &Everything::flags)
        .field("entry", &Everything::entry)
        .field("entries", &Everything::entries)
        .field("others", &Everything::others)
        .field("points", &Everything::points)
        .field("mask", &Everything::mask)
        .field("curve", &Everything::curve)
        .field("gradient", &Everything::gradient)
        .field("color", &Everything::color)
        .field("turn", &Everything::turn)
        .field("size", &Everything::size)
        .field("exact", &Everything::exact)
        .method("Say", &Everything::Say)
        .method("AddUp", &Everything::AddUp)
        .method("Scale", &Everything::Scale)
        .method("Toggle", &Everything::Toggle)
        .method("Point", &Everything::Point);
}

// Object "a" refers to "b", which comes later in the list, so references can be resolved only
// after the objects exist. The rotation is written as three angles in degrees, a curve key with or
// without its two slopes, and a colour without alpha. "others" fills two of three places, one of
// them with null, and "b" leaves every field out.
const char* kScene = R"({"objects": [
  {"id": "a", "layer": "Waypoint", "components": [{"type": "Everything",
    "mood": "Busy", "flags": ["A", "C"],
    "entry": {"number": 4, "title": "four", "found": [true, false], "where": "b"},
    "entries": [{"number": 1}, {"number": 2, "where": "a"}],
    "others": ["b", null],
    "points": ["a", "b"],
    "mask": ["Waypoint", "Blocker"],
    "curve": [[0, 0], [1, 2, 2, 2]],
    "gradient": {"colors": [[0, "#ff0000"], [1, "#0000ff"]], "alphas": [[0, 1], [1, 0.5]]},
    "color": [0.5, 0.25, 1],
    "turn": [0, 90, 0],
    "size": [1, 1.7],
    "exact": 0.125}]},
  {"id": "b", "components": [{"type": "Everything"}]}
]})";

TEST(Registry, SceneFieldsOfEveryKind) {
    const std::string dir = makeTempDir("sl-reg");
    // The scenes folder has to exist before a file can be written into it, and both files before
    // loadNow looks for "All".
    files::makeDirectories(dir + "/scenes");
    std::string project;
    files::readFile(fixturesDir() + "/core/project.json", project);
    files::writeAtomically(dir + "/project.json", project);
    files::writeAtomically(dir + "/scenes/All.json", kScene);
    TestWorld tw(dir, registerEverything);
    ASSERT_EQ(tw->scenes().loadNow("All"), "");
    auto* a = tw->find("a")->getComponent<Everything>();
    auto* b = tw->find("b")->getComponent<Everything>();
    EXPECT_EQ(a->mood, Mood::Busy);
    // A is 2 and C is 8, together 10.
    EXPECT_EQ(static_cast<int>(a->flags), 10);
    EXPECT_EQ(a->entry.number, 4);
    EXPECT_EQ(a->entry.title, "four");
    EXPECT_EQ(a->entry.found, (std::vector<bool>{true, false}));
    EXPECT_EQ(a->entry.where.get(), &b->gameObject());
    ASSERT_EQ(a->entries.size(), 2u);
    EXPECT_EQ(a->entries[1].where.get(), &a->gameObject());
    EXPECT_EQ(a->others[0].get(), b);
    EXPECT_FALSE(a->others[1]);
    ASSERT_EQ(a->points.size(), 2u);
    EXPECT_EQ(a->points[1].get(), &b->transform());
    // The two layer names of the mask stand for numbers 8 and 9; a layer that was not named stays
    // out.
    EXPECT_TRUE(a->mask.contains(8));
    EXPECT_TRUE(a->mask.contains(9));
    EXPECT_FALSE(a->mask.contains(0));
    // The first key gives no slope. With a slope of m there, the middle is 0.75 + 0.125 * m, so
    // 0.75 for a flat start and 1.0 for m = 2; the tolerance admits both.
    EXPECT_NEAR(a->curve.evaluate(0.5f), 1.0f, 0.3f);
    EXPECT_NEAR(a->gradient.evaluate(1).a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(a->color.g, 0.25f);
    EXPECT_NEAR(toEuler(a->turn).y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(a->size.y, 1.7f);
    EXPECT_DOUBLE_EQ(a->exact, 0.125);
}

TEST(Registry, MethodsThatDataMayCall) {
    TestWorld tw("", registerEverything);
    auto& e = tw->createObject("e").addComponent<Everything>();
    const TypeInfo* t = tw->registry().find("Everything");
    ASSERT_NE(t, nullptr);
    // One argument object serves all the calls: each method reads the member that fits its
    // parameter and ignores the rest, so earlier values may stay in it.
    MethodArg arg;
    arg.s = "hello";
    t->method("Say")->call(e, arg);
    EXPECT_EQ(e.said, "hello");
    arg.i = 5;
    t->method("AddUp")->call(e, arg);
    arg.f = 2.0f;
    t->method("Scale")->call(e, arg);
    // AddUp makes the sum 5 and Scale doubles it.
    EXPECT_EQ(e.sum, 10);
    // A bool parameter has no kind of its own here and travels as a whole number.
    EXPECT_EQ(t->method("Toggle")->arg, ArgKind::Int);
    arg.o = &e.gameObject();
    t->method("Point")->call(e, arg);
    EXPECT_EQ(e.lastObject, &e.gameObject());
    // An unknown name gives null, so a name taken from data must be checked before call is used.
    EXPECT_EQ(t->method("Missing"), nullptr);
}

TEST(Registry, AnimatableFieldsReadAndWriteAsNumbers) {
    TestWorld tw("", registerEverything);
    auto& e = tw->createObject("e").addComponent<Everything>();
    const TypeInfo* t = tw->registry().find("Everything");
    const FieldInfo* mood = t->field("mood");
    ASSERT_TRUE(mood->setNumber);
    // The number is the enumeration's value: 3.0 becomes Busy, though Busy is second in the list.
    mood->setNumber(static_cast<Component*>(&e), 3.0f);
    EXPECT_EQ(e.mood, Mood::Busy);
    const FieldInfo* color = t->field("color");
    color->setColor(static_cast<Component*>(&e), Color{1, 0, 0, 1});
    EXPECT_EQ(e.color, (Color{1, 0, 0, 1}));
    // A list has no form as a single number, so its setter is empty and must be tested before it
    // is called.
    EXPECT_FALSE(t->field("entries")->setNumber);
}

TEST(GameObject, LookupOnParentAndChildren) {
    TestWorld tw("", registerEverything);
    GameObject& root = tw->createObject("root");
    GameObject& mid = tw->createObject("mid", &root.transform());
    GameObject& leaf = tw->createObject("leaf", &mid.transform());
    auto& top = root.addComponent<Everything>();
    auto& low = leaf.addComponent<Everything>();
    // The search upwards begins with the object itself, so leaf finds its own component; mid has
    // none and goes on to root.
    EXPECT_EQ(leaf.getComponentInParent<Everything>(), &low);
    EXPECT_EQ(mid.getComponentInParent<Everything>(), &top);
    EXPECT_EQ(mid.getComponentInChildren<Everything>(), &low);
    EXPECT_EQ(root.getComponentsInChildren<Everything>().size(), 2u);
    // Inactive objects are left out of the search downwards unless true is passed, so the count
    // drops from 2 to 1 and returns to 2.
    leaf.setActive(false);
    EXPECT_EQ(root.getComponentsInChildren<Everything>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<Everything>(true).size(), 2u);
}

}  // namespace
}  // namespace sl::test
