// The first level's lessons, the stuck hint of a stage's dead end and the arrows of a boost
// chain: components that watch play and queue, close or re-queue the level's messages. Each line
// makes one object carrying its component, with the messages and tiles it names.
#include "level/LineKinds.h"
#include "level/TileKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;
using T = FieldType;

// A name that finds no tile gives a JSON null instead of failing, so the callers need no test of
// their own.
Doc tileRef(const LevelFile& level, const std::string& name) {
    const LevelFile::Tile* t = level.tile(name);
    return t ? Doc(tileObjectId(*t)) : Doc();
}

// The result has one entry per name, in the same order. An unknown name leaves a null in its
// place, so the others do not shift.
Doc tileRefs(const LevelFile& level, const std::vector<std::string>& names) {
    Doc out = Doc::array();
    for (const std::string& n : names)
        out.push_back(tileRef(level, n));
    return out;
}

// Messages are objects named after their lines.
Doc messageRefs(const std::vector<std::string>& names) {
    Doc out = Doc::array();
    for (const std::string& n : names)
        out.push_back(n);
    return out;
}

// Every lesson and stuck hint ends here. The id carries a prefix while the name stays the line's
// own, so anything that refers to such an object by id must include "@lesson_". The component is
// taken by value and moved into the new object.
void add(const LineBuild& c, Doc component) {
    c.objects.push_back({{"id", "@lesson_" + c.line.name},
                         {"name", c.line.name},
                         {"components", Doc::array({std::move(component)})}});
}

// The walk-in messages are a list and may be empty; the other two are single messages that the
// line must give.
void buildMovement(const LineBuild& c) {
    const Fields& f = c.line.fields;
    add(c, {{"type", "TutorialMovement"},
            {"walkInDialogue", messageRefs(f.names("walkIn"))},
            {"switchCharMessage", f.text("switchChar")},
            {"simpleMoveMessage", f.text("simpleMove")}});
}

// Messages go in by their line names, but tiles must pass through tileRefs, because the id of a
// tile inside a prefab differs from its name.
void buildBoosting(const LineBuild& c) {
    const Fields& f = c.line.fields;
    add(c, {{"type", "TutorialBoosting"},
            {"runeCrossedDialogue", messageRefs(f.names("runeCrossed"))},
            {"placeAgainstWall", f.text("placeAgainstWall")},
            {"climbUp", f.text("climbUp")},
            {"wallWaypoints", tileRefs(c.level, f.names("wallTiles"))},
            {"upperWaypoints", tileRefs(c.level, f.names("upperTiles"))}});
}

void buildDoubleBoost(const LineBuild& c) {
    const Fields& f = c.line.fields;
    add(c, {{"type", "TutorialDoubleBoosting"},
            {"boostChain", f.text("boostChain")},
            {"dontForget", f.text("dontForget")},
            {"upperWaypoint", tileRef(c.level, f.text("upper"))},
            {"middleWaypoint", tileRef(c.level, f.text("middle"))}});
}

// The target is written as the plain name, which is also the id a breakable line gives its pot.
void buildBreakables(const LineBuild& c) {
    const Fields& f = c.line.fields;
    add(c, {{"type", "TutorialBreakables"},
            {"breakableMessages", messageRefs(f.names("messages"))},
            {"targetBreakable", f.text("breakable")}});
}

// One character with a set of tiles, the shape shared by the stuck player and by both conditions
// on the others.
Doc standing(const LevelFile& level, int player, const std::vector<std::string>& tiles) {
    return {{"Player", player}, {"Waypoints", tileRefs(level, tiles)}};
}

void buildStuck(const LineBuild& c) {
    const Fields& f = c.line.fields;
    // Each list holds one entry or none, as a line can give one "cantBe" and one "mustBe". A
    // condition that was not given stays an empty array, not a null.
    Doc cant = Doc::array(), must = Doc::array();
    if (f.has("cantBe"))
        cant.push_back(standing(c.level, f.integer("cantBe"), f.names("cantBeOn")));
    if (f.has("mustBe"))
        must.push_back(standing(c.level, f.integer("mustBe"), f.names("mustBeOn")));
    Doc hint{{"type", "GettingStuck_Tutorial"},
             {"myCheckpoint", f.text("stage")},
             {"StuckPlayer", standing(c.level, f.integer("player"), f.names("on"))},
             {"WhereOtherPlayersCantBe", cant},
             {"WhereOtherPlayersMustBe", must},
             {"FontColor", f.text("color")}};
    // Without a lever the key is left out altogether, where tileRef would have written a null.
    if (f.has("lever")) hint["lever"] = tileRef(c.level, f.text("lever"));
    add(c, std::move(hint));
}

void checkStuck(const LineCheck& c) {
    const Fields& f = c.line.fields;
    // The two tests must agree, so a half-given pair is a fault either way round: "cantBe" without
    // "cantBeOn", or "cantBeOn" without "cantBe". buildStuck looks only at the character, so tiles
    // given alone would otherwise be dropped silently.
    for (const char* who : {"cantBe", "mustBe"})
        if (f.has(who) != f.has(std::string(who) + "On"))
            c.fault(std::string(who) + ": a character and the tiles (\"" + who +
                    "On\") go together");
    // The stuck player's own place is not enough for a hint; at least one condition on another
    // character is needed.
    if (!f.has("cantBe") && !f.has("mustBe"))
        c.fault("a stuck hint names where another character must or must not stand");
    if (f.has("lever")) {
        const LevelFile::Tile* t = c.level.tile(f.text("lever"));
        if (t && t->kind != "lever") c.fault("lever: \"" + t->name + "\" is not a lever");
    }
}

// An arrow stands over its tile; the message that owns it shows and dismisses it.
void buildArrow(const LineBuild& c) {
    const Fields& f = c.line.fields;
    const LevelFile::Tile* on = c.level.tile(f.text("on"));
    // If the tile is not found, the arrow is placed at the origin, and its target below becomes
    // null.
    Doc arrow{{"prefab", "level/BoostArrow"},
              {"id", c.line.name},
              {"name", c.line.name},
              {"position", vecDoc(on ? on->at : Vec3(0, 0, 0))}};
    Doc& fields = arrow["overrides"][""]["components"]["BoostChainArrow"];
    fields["targetWaypoint"] = tileRef(c.level, f.text("on"));
    fields["playerRequired"] = f.integers("players");
    // The first arrow of a chain has no "after", and so gets no previous arrow.
    if (f.has("after")) fields["previousArrow"] = f.text("after");
    c.objects.push_back(std::move(arrow));
}

// Confirms that the arrow named by "after" exists and belongs to the same message, so a chain does
// not run across two messages.
void checkArrow(const LineCheck& c) {
    if (!c.line.fields.has("after")) return;
    const std::string after = c.line.fields.text("after");
    for (const LevelFile::Line* l : c.level.linesOf("arrow"))
        if (l->name == after) {
            if (l->fields.text("of") != c.line.fields.text("of"))
                c.fault("after: \"" + after + "\" belongs to another message");
            // Leaving at the first match keeps the fault after the loop for names that match no
            // arrow.
            return;
        }
    c.fault("after: no arrow named \"" + after + "\"");
}

}  // namespace

LineKind movementLessonLines() {
    return {"movementLesson",
            "the lesson of selecting and walking",
            {{"walkIn", T::Messages},
             {"switchChar", T::Message, nullptr, true},
             {"simpleMove", T::Message, nullptr, true}},
            nullptr,
            nullptr,
            buildMovement};
}

// Only the messages for crossing the rune may be left out. Both tile lists are required.
LineKind boostingLessonLines() {
    return {"boostingLesson",
            "the lesson of climbing onto another character",
            {{"runeCrossed", T::Messages},
             {"placeAgainstWall", T::Message, nullptr, true},
             {"climbUp", T::Message, nullptr, true},
             {"wallTiles", T::Tiles, nullptr, true},
             {"upperTiles", T::Tiles, nullptr, true}},
            nullptr,
            nullptr,
            buildBoosting};
}

LineKind doubleBoostLessonLines() {
    return {"doubleBoostLesson",
            "the lesson of a tower of three",
            {{"boostChain", T::Message, nullptr, true},
             {"dontForget", T::Message, nullptr, true},
             {"upper", T::Tile, nullptr, true},
             {"middle", T::Tile, nullptr, true}},
            nullptr,
            nullptr,
            buildDoubleBoost};
}

// "breakable" is read as plain text and copied into the component as it stands.
LineKind breakablesLessonLines() {
    return {"breakablesLesson",
            "the lesson of breaking things",
            {{"messages", T::Messages, nullptr, true}, {"breakable", T::Text, nullptr, true}},
            nullptr,
            nullptr,
            buildBreakables};
}

// The two conditions are optional field by field, since the table cannot say that fields belong
// together. checkStuck adds those rules: each character with its tiles, and at least one such
// pair.
LineKind stuckHintLines() {
    return {"stuckHint",
            "a stuck hint",
            {{"stage", T::Checkpoint, nullptr, true},
             {"player", T::Character, nullptr, true},
             {"on", T::Tiles, nullptr, true},
             {"cantBe", T::Character},
             {"cantBeOn", T::Tiles},
             {"mustBe", T::Character},
             {"mustBeOn", T::Tiles},
             {"lever", T::Tile},
             {"color", T::Text, "#ffffff"}},
            nullptr,
            checkStuck,
            buildStuck};
}

// "of" is used by checkArrow alone and is not written into the arrow object. "after" is plain
// text, so checkArrow does the lookup for it.
LineKind arrowLines() {
    return {"arrow",
            "a boost chain arrow",
            {{"of", T::Message, nullptr, true},
             {"on", T::Tile, nullptr, true},
             {"players", T::Characters, nullptr, true},
             {"after", T::Text}},
            nullptr,
            checkArrow,
            buildArrow};
}

}  // namespace sl
