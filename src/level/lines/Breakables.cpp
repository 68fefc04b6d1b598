// A breakable pot: tapped, it smashes; it may hide one of the level's collectables.
#include "level/LineKinds.h"

namespace sl {

namespace {

void build(const LineBuild& c) {
    const Fields& f = c.line.fields;
    nlohmann::json out{{"prefab", "mechanisms/Breakable"},
                       {"id", c.line.name},
                       {"name", c.line.name},
                       {"position", vecDoc(f.vector("at"))}};
    // No rotation is written for a turn of 0.
    if (const int turn = f.integer("turn"); turn != 0) out["rotation"] = yawDoc(turn);
    // Asks whether the field was given, not whether it is nonzero, because 0 is a valid
    // collectable ID.
    if (f.has("collectable"))
        out["overrides"][""]["components"]["Breakable"] = {{"hasCollectable", true},
                                                           {"ID", f.integer("collectable")}};
    c.objects.push_back(std::move(out));
}

}  // namespace

// Only "at" is required. A collectable has no default, which lets build tell a pot that hides
// nothing from one hiding collectable 0; given numbers run from 0 to 99.
LineKind breakableLines() {
    using T = FieldType;
    return {"breakable",
            "a breakable",
            {{"at", T::Vector, nullptr, true, -1000, 1000},
             {"turn", T::Turn, 0},
             {"collectable", T::Integer, nullptr, false, 0, 99}},
            nullptr,
            nullptr,
            build};
}

}  // namespace sl
