// What a lever (or an event's action) switches on: objects that appear, tile links that open
// and animated parts that play, each after its delay. The tiles it opens start closed.
#include "level/LineKinds.h"
#include "level/TileKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;
using T = FieldType;

// The lever is optional, because an event's switch action can name the controls line instead.
// Names that find no tile are passed over here, and only the kind of a found tile is judged.
void check(const LineCheck& c) {
    const Fields& f = c.line.fields;
    if (f.has("lever")) {
        const LevelFile::Tile* lever = c.level.tile(f.text("lever"));
        if (lever && lever->kind != "lever")
            c.fault("lever: \"" + lever->name + "\" is a " + lever->kind + " tile, not a lever");
    }
    for (const std::string& l : f.names("links")) {
        const LevelFile::Tile* t = c.level.tile(l);
        if (t && t->kind != "ladderFoot" && t->kind != "ladderTop")
            c.fault("links: \"" + l + "\" is a " + t->kind + " tile, not a ladder's end");
    }
    // One non-empty list of the three is enough; a delay or sound alone switches nothing.
    if (f.names("objects").empty() && f.names("links").empty() && f.names("animate").empty())
        c.fault("it switches nothing: give objects, links or animate");
}

// The lookup of each link is dereferenced untested, so every name in "links" must be a tile of the
// level. Index 0 is the same option that the ladder builds in the tile kinds link.
void build(const LineBuild& c) {
    const Fields& f = c.line.fields;
    Doc links = Doc::array(), animators = Doc::array();
    for (const std::string& l : f.names("links"))
        links.push_back(
            {{"id", tileObjectId(*c.level.tile(l))}, {"component", "Waypoint"}, {"index", 0u}});
    // All animators of a line share its one delay and sound. Parts that need different timing need
    // separate controls lines.
    for (const std::string& a : f.names("animate"))
        animators.push_back(
            {{"animator", a}, {"delay", f.number("animDelay")}, {"soundEffect", f.text("sound")}});
    c.objects.push_back(
        {{"id", c.line.name},
         {"name", c.line.name},
         {"components", Doc::array({{{"type", "LeverControlled"},
                                     {"enableObjects", f.names("objects")},
                                     {"enableLinks", std::move(links)},
                                     {"enableDelay", f.number("delay")},
                                     {"controlledAnimators", std::move(animators)}}})}});
}

}  // namespace

// Scans every controls line, whether or not it names a lever, so links opened by an event's action
// count too.
bool linkControlled(const LevelFile& level, const std::string& tile) {
    for (const LevelFile::Line* l : level.linesOf("controls"))
        for (const std::string& t : l->fields.names("links"))
            if (t == tile) return true;
    return false;
}

// "delay" is for the objects and links and "animDelay" for the animators, so the two are timed
// apart: 0 and 1.5 unless the line says otherwise, each from 0 to 60.
LineKind controlsLines() {
    return {"controls",
            "what a lever switches",
            {{"lever", T::Tile},
             {"objects", T::Names},
             {"links", T::Tiles},
             {"delay", T::Number, 0, false, 0, 60},
             {"animate", T::Names},
             {"animDelay", T::Number, 1.5, false, 0, 60},
             {"sound", T::Text, ""}},
            nullptr,
            check,
            build};
}

}  // namespace sl
