// Any prefab placed in the level as it is (scenery, a mechanism not yet in the format).
#include "level/LineKinds.h"
#include "platform/ContentPath.h"

namespace sl {

namespace {

void check(const LineCheck& c) {
    if (!isContentPath(c.line.fields.text("prefab")))
        c.fault("prefab: a prefab's name stays inside content/prefabs");
}

// The line's name serves as both id and name, so other objects can refer to the prop by the name
// it has in the level.
void build(const LineBuild& c) {
    const Fields& f = c.line.fields;
    nlohmann::json out{{"prefab", f.text("prefab")},
                       {"id", c.line.name},
                       {"name", c.line.name},
                       {"position", vecDoc(f.vector("at"))}};
    // No turn and unit scale are left out, so a plain prop's entry holds just prefab, id, name and
    // position.
    if (const int turn = f.integer("turn"); turn != 0) out["rotation"] = yawDoc(turn);
    // One differing component is enough to write all three: a scale of (1, 1, 2) is stored whole.
    if (const Vec3 scale = f.vector("scale"); scale != Vec3(1, 1, 1)) out["scale"] = vecDoc(scale);
    c.objects.push_back(std::move(out));
}

}  // namespace

LineKind propLines() {
    using T = FieldType;
    return {"prop",
            "a prop",
            {{"prefab", T::Text, nullptr, true},
             {"at", T::Vector, nlohmann::json::array({0, 0, 0}), false, -1000, 1000},
             {"turn", T::Turn, 0},
             {"scale", T::Vector, nlohmann::json::array({1, 1, 1}), false, 0.001, 1000}},
            nullptr,
            check,
            build};
}

}  // namespace sl
