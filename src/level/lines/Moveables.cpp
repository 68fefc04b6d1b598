// Moveables: a slider carries its tiles between target points, a spinner turns them about an
// axis, and a lift is one of a pair of weighted platforms. Each carries the tiles it names (they
// keep where the line puts them at the start; the tiles' globals name the moveable) and shows
// the colour of the pad that drives it on a trim under each tile. Its link lines re-wire tiles
// on arrival; its drive lines make pads send it (Drive.cpp).
#include <algorithm>

#include "level/LineKinds.h"
#include "level/TileKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;
using T = FieldType;

// The fields every moveable takes.
FieldSpecs common() {
    // The fields common to the three kinds. fill reads each of these names, so a field added here
    // also needs a line there before it has an effect.
    return {{"tiles", T::Tiles, nullptr, true},
            {"speed", T::Number, 1, false, 0, 60},
            {"blockers", T::Names},
            {"sound", T::Text, ""},
            {"shake", T::Integer, 0, false, 0, 3},
            {"impact", T::Bool, false},
            {"auto", T::Bool, false},
            {"interval", T::Number, 1, false, 0, 60},
            {"pingPong", T::Bool, false},
            {"envAudio", T::Bool, false}};
}

// The first list comes in by value, so the kind's own fields are appended to a copy, with the
// shared ones kept in front.
FieldSpecs with(FieldSpecs specs, const FieldSpecs& more) {
    specs.insert(specs.end(), more.begin(), more.end());
    return specs;
}

// Points at a tile's first Waypoint through the object's id, the component type and index 0. The
// tile is dereferenced without a test, so its name must be one the level has.
Doc option(const LevelFile& level, const std::string& tile) {
    return Doc{{"id", tileObjectId(*level.tile(tile))}, {"component", "Waypoint"}, {"index", 0u}};
}

// The link lines of moveable `name` that act `when`.
Doc actions(const LevelFile& level, const std::string& name, const char* when) {
    // The result keeps the order of the link lines. It starts as an explicit array, so a moveable
    // with no matching line gets an empty list and not a null.
    Doc out = Doc::array();
    for (const LevelFile::Line* l : level.linesOf("link")) {
        const Fields& f = l->fields;
        if (f.text("moveable") != name || f.text("when") != when) continue;
        Doc a{{"waypoint", option(level, f.text("on"))},
              {"linkActive", f.flag("active")},
              {"offMeshLink", f.flag("offMesh")}};
        // The target is optional. Without it the key is left out altogether, and the action
        // carries only the waypoint and its two flags.
        if (f.has("to")) a["linkWaypoint"] = option(level, f.text("to"));
        out.push_back(std::move(a));
    }
    return out;
}

// The moveable component's own fields, the trims and the reparenting of its tiles under
// `carrier` (a child of the moveable's object).
void fill(const LineBuild& c, Doc& moveable, Doc& object, const std::string& carrier) {
    // Needs `object` to hold its carrier child already, because everything made here is parented
    // to `carrier` by id. `moveable` is still a separate document at this point; the builders put
    // it into the object afterwards.
    const Fields& f = c.line.fields;
    const std::string& name = c.line.name;
    moveable["moveSpeed"] = f.number("speed");
    moveable["blockers"] = f.names("blockers");
    moveable["audioClip"] = f.text("sound");
    moveable["triggersCamShake"] = f.integer("shake");
    moveable["triggersCamImpact"] = f.flag("impact");
    moveable["autoMove"] = f.flag("auto");
    moveable["autoMoveInterval"] = f.number("interval");
    moveable["pingPong"] = f.flag("pingPong");
    moveable["triggersEnvAudio"] = f.flag("envAudio");
    moveable["lerpAdjuster"] = "easeInOut";
    moveable["StartActions"] = actions(c.level, name, "home");
    moveable["InMotionActions"] = actions(c.level, name, "moving");
    moveable["EndActions"] = actions(c.level, name, "away");
    Doc reparent = Doc::array(), trims = Doc::array();
    // Held by reference, so each push in the loop lands in the object itself, behind the carrier
    // and any target points already there.
    Doc& children = object["children"];
    // Example: spinner "s" with tile "a" listed as upright yields three entries in this order:
    // "@s_upright_a" under "@s_spin", then the tile under "@s_upright_a", then "@s_trim_a" under
    // "@s_upright_a". A tile not listed as upright yields two, both directly under the carrier.
    for (const std::string& t : f.names("tiles")) {
        const LevelFile::Tile& tile = *c.level.tile(t);
        const std::string trim = "@" + name + "_trim_" + t;
        Doc parent = carrier;
        // Of the three kinds only the spinner declares this field, so the tiles of sliders and
        // lifts go straight onto the carrier.
        if (f.has("upright")) {
            const std::vector<std::string> upright = f.names("upright");
            if (std::find(upright.begin(), upright.end(), t) != upright.end()) {
                // A holder on the wheel that turns back against it keeps the tile level.
                const std::string holder = "@" + name + "_upright_" + t;
                // The holder stands exactly where the tile does, so turning it pivots the tile in
                // place and does not swing it around another point.
                children.push_back({{"id", holder},
                                    {"name", t + "_upright"},
                                    {"position", vecDoc(tile.at)},
                                    {"components", Doc::array({{{"type", "SpinnerPlatform"}}})}});
                moveable["platforms"].push_back(holder);
                // The holder's entry comes ahead of the tile's, so the list runs from outer parent
                // to inner.
                reparent.push_back({{"targetObject", holder}, {"targetParent", carrier}});
                parent = holder;
            }
        }
        reparent.push_back({{"targetObject", tileObjectId(tile)}, {"targetParent", parent}});
        // The trim sits half a unit below the tile's position: a tile at height 2 gets its trim at
        // 1.5.
        children.push_back({{"prefab", "mechanisms/Trim"},
                            {"id", trim},
                            {"name", t + "_trim"},
                            {"position", vecDoc(tile.at - Vec3(0, 0.5f, 0))}});
        // Shares the tile's parent, holder included, so tile and trim move and stay level
        // together.
        reparent.push_back({{"targetObject", trim}, {"targetParent", parent}});
        trims.push_back(trim);
    }
    moveable["changeVertexColors"] = trims;
    // Appended here, but the builders then insert the moveable at the front, which leaves the
    // moveable first and Reparent second.
    object["components"].push_back({{"type", "Reparent"}, {"reparentList", reparent}});
}

// Target points as children of the moveable's object, which stands at the origin.
Doc targets(const LineBuild& c, Doc& object) {
    // The ids come back in the order of the line's points, so the number in "start" picks the same
    // point in this list as in the builders' own vector. The first target of slider "s" is
    // "@s_target0".
    Doc refs = Doc::array();
    const std::vector<Vec3> at = c.line.fields.vectors("targets");
    for (size_t i = 0; i < at.size(); ++i) {
        const std::string id = "@" + c.line.name + "_target" + std::to_string(i);
        object["children"].push_back(
            {{"id", id},
             {"name", "Target" + std::to_string(i)},
             {"position", vecDoc(at[i])},
             {"components", Doc::array({{{"type", "MoveableTarget"},
                                         {"hitsWall", c.line.fields.flag("hitsWall")}}})}});
        refs.push_back(id);
    }
    return refs;
}

// The count is settled first and a bad one returns at once, so "start" is compared only with an
// acceptable number of targets. Indices begin at 0: with 3 targets, a start of 2 passes and 3 is a
// fault.
void checkTargets(const LineCheck& c, size_t fewest, size_t most) {
    const Fields& f = c.line.fields;
    const size_t n = f.vectors("targets").size();
    if (n < fewest || n > most)
        return c.fault(
            "targets: " +
            (fewest == most ? std::to_string(fewest) : std::to_string(fewest) + " or more") +
            " target points, not " + std::to_string(n));
    if (f.integer("start") >= static_cast<int>(n))
        c.fault("start: the first target is one of the " + std::to_string(n) + " targets");
}

// A tile rides on at most one moveable.
void checkTiles(const LineCheck& c) {
    // Only lines above this one are compared. That skips the line itself and puts the fault on the
    // later of two lines that share a tile, once and not on both.
    for (const std::string& t : c.line.fields.names("tiles"))
        for (const char* key : {"slider", "spinner", "lift"})
            for (const LevelFile::Line* other : c.level.linesOf(key)) {
                if (other->line >= c.line.line) continue;
                const std::vector<std::string> theirs = other->fields.names("tiles");
                if (std::find(theirs.begin(), theirs.end(), t) != theirs.end())
                    c.fault("tiles: \"" + t + "\" rides on \"" + other->name + "\" already");
            }
}

// The object gets no position of its own; only the platform child is placed. The child's id must
// stay the same as the carrier id that buildSlider and buildLift pass to fill.
Doc platformObject(const LineBuild& c, const Vec3& at) {
    const std::string& name = c.line.name;
    Doc object{{"id", name},
               {"name", name},
               {"components", Doc::array()},
               {"children", Doc::array({{{"id", "@" + name + "_platform"},
                                         {"name", "Platform"},
                                         {"position", vecDoc(at)}}})}};
    return object;
}

void buildSlider(const LineBuild& c) {
    const Fields& f = c.line.fields;
    const std::vector<Vec3> at = f.vectors("targets");
    // Indexing relies on checkTargets having kept "start" below the number of targets. The
    // platform begins on that point.
    Doc object = platformObject(c, at[static_cast<size_t>(f.integer("start"))]);
    Doc slider{{"type", "MoveableSlider"},
               {"moveableType", "Mover"},
               {"platform", "@" + c.line.name + "_platform"},
               {"startingPosition", f.integer("start")},
               {"audioUsesButtonSwitch", !f.text("sound").empty()}};
    slider["myTargets"] = targets(c, object);
    fill(c, slider, object, "@" + c.line.name + "_platform");
    object["components"].insert(object["components"].begin(), std::move(slider));
    c.objects.push_back(std::move(object));
}

void checkSlider(const LineCheck& c) {
    // The upper limit of 16 belongs with the range of "start" in sliderLines, whose highest value
    // is 15.
    checkTargets(c, 2, 16);
    checkTiles(c);
}

void buildLift(const LineBuild& c) {
    const Fields& f = c.line.fields;
    const std::vector<Vec3> at = f.vectors("targets");
    Doc object = platformObject(c, at[static_cast<size_t>(f.integer("start"))]);
    Doc lift{{"type", "MoveableWeightedPlatform"},
             {"moveableType", "WeightedPlatform"},
             {"platform", "@" + c.line.name + "_platform"},
             {"startingPosition", f.integer("start")},
             {"weightedPlatformPartner", f.text("partner")}};
    lift["myTargets"] = targets(c, object);
    fill(c, lift, object, "@" + c.line.name + "_platform");
    object["components"].insert(object["components"].begin(), std::move(lift));
    c.objects.push_back(std::move(object));
}

void checkLift(const LineCheck& c) {
    checkTargets(c, 3, 3);
    checkTiles(c);
    const std::string partner = c.line.fields.text("partner");
    // Tested before the search below, since a lift naming itself would find its own line there and
    // pass as a mutual pair.
    if (partner == c.line.name) return c.fault("partner: a lift is not its own partner");
    for (const LevelFile::Line* other : c.level.linesOf("lift"))
        if (other->name == partner) {
            // Partners must name each other. If "a" names "b" but "b" names "c", the line of "a"
            // is at fault.
            if (other->fields.text("partner") != c.line.name)
                c.fault("partner: \"" + partner + "\" has \"" + other->fields.text("partner") +
                        "\" as its partner, not this lift");
            return;
        }
    c.fault("partner: \"" + partner + "\" is not a lift");
}

void buildSpinner(const LineBuild& c) {
    const Fields& f = c.line.fields;
    const std::string& name = c.line.name;
    const std::string spin = "@" + name + "_spin";
    Doc object{
        {"id", name},
        {"name", name},
        {"components", Doc::array()},
        {"children",
         Doc::array({{{"id", spin}, {"name", "Spin"}, {"position", vecDoc(f.vector("at"))}}})}};
    // "platforms" starts as an empty array, so it is present even with no upright tiles; fill adds
    // one holder id for each upright tile.
    Doc spinner{{"type", "MoveableSpinner"},
                {"moveableType", "Spinner"},
                {"spin", spin},
                {"rotationAxis", f.text("axis")},
                {"rotationIncrement", f.number("increment")},
                {"platforms", Doc::array()}};
    fill(c, spinner, object, spin);
    object["components"].insert(object["components"].begin(), std::move(spinner));
    c.objects.push_back(std::move(object));
}

void checkSpinner(const LineCheck& c) {
    checkTiles(c);
    const std::vector<std::string> tiles = c.line.fields.names("tiles");
    // fill looks up upright names only while walking the spinner's tiles, so a name outside that
    // list would otherwise be ignored without a word.
    for (const std::string& u : c.line.fields.names("upright"))
        if (std::find(tiles.begin(), tiles.end(), u) == tiles.end())
            c.fault("upright: \"" + u + "\" is not one of the spinner's tiles");
}

}  // namespace

LineKind sliderLines() {
    return {"slider",
            "a slider",
            with(common(), {{"targets", T::Vectors, nullptr, true, -1000, 1000},
                            {"start", T::Integer, 0, false, 0, 15},
                            {"hitsWall", T::Bool, true}}),
            nullptr,
            checkSlider,
            buildSlider};
}

// "start" runs from 0 to 2 because checkLift demands exactly three targets; the default of 1 is
// the middle one.
LineKind liftLines() {
    return {"lift",
            "a lift",
            with(common(), {{"partner", T::Name, nullptr, true},
                            {"targets", T::Vectors, nullptr, true, -1000, 1000},
                            {"start", T::Integer, 1, false, 0, 2},
                            {"hitsWall", T::Bool, true}}),
            nullptr,
            checkLift,
            buildLift};
}

LineKind spinnerLines() {
    return {"spinner",
            "a spinner",
            with(common(), {{"at", T::Vector, nullptr, true, -1000, 1000},
                            {"axis", T::Choice, "y", false, 0, 0, {"x", "y", "z"}},
                            {"increment", T::Number, 90, false, -360, 360},
                            {"upright", T::Tiles}}),
            nullptr,
            checkSpinner,
            buildSpinner};
}

}  // namespace sl
