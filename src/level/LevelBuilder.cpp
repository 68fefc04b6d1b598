/*
 * Builds one JSON document from a parsed level, as a single list of scene objects. What
 * checkpoints, buttons and moveables say about tiles is collected first, because the tile
 * instances are written with it. Tiles, buttons and the objects of other lines follow, then
 * managers, cameras, interface, messages and characters. The helpers keep no state and link
 * objects by writing ids as text, so an id made in one helper has to match its use in another.
 */
#include "level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "level/LineKinds.h"
#include "level/StageObjects.h"
#include "level/TileKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;

constexpr float degrees = 180.0f / 3.14159265358979f;

// What the checkpoints and buttons write on the tiles they stand on.
struct TileMarks {
    int owner = -1;  // playerSpecificTile; -1 = left as the kind has it
    int entry = -1;  // animClip
    std::string button;
    std::string moveable;  // the moveable that carries the tile
};

// Gathers the marks by tile name in passes over checkpoints, buttons, tiles and moveables. A tile
// none of them mentions gets no entry. Where two sources set one field the later stays, so a
// kind's own pad id replaces a button line's.
std::map<std::string, TileMarks> marks(const LevelFile& level) {
    std::map<std::string, TileMarks> out;
    for (const auto& c : level.checkpoints) {
        if (c.shared) continue;
        for (size_t i = 0; i < c.start.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            TileMarks& m = out[c.start[i]];
            m.owner = n;
            // With first 2 the three start tiles get entries 1, 2 and 1. With first 0 all get 1,
            // since n starts at 1.
            m.entry = c.first == n ? 2 : 1;
        }
    }
    for (const auto& b : level.buttons)
        out[b.on].button = b.name;
    for (const auto& t : level.tiles)
        if (const std::string pad = kindPadId(level, t); !pad.empty()) out[t.name].button = pad;
    for (const char* key : {"slider", "spinner", "lift"})
        for (const LevelFile::Line* l : level.linesOf(key))
            for (const std::string& t : l->fields.names("tiles"))
                out[t].moveable = l->name;
    return out;
}

// Writes the tile as differences from its prefab, so a "Stone" surface or an allowed boost leaves
// no trace. m is null for a tile without marks. Further objects the kind makes go to extra, which
// the caller appends after the tile.
Doc tileInstance(const LevelFile& level, const LevelFile::Tile& t, const TileMarks* m,
                 std::vector<Doc>& extra, std::vector<LevelFault>& unused) {
    const TileKind& kind = *findTileKind(t.kind);
    Doc instance{
        {"prefab", kind.prefab}, {"id", t.name}, {"name", t.name}, {"position", vecDoc(t.at)}};
    if (t.turn != 0) instance["rotation"] = yawDoc(t.turn);
    // Both references stay valid while kind.build adds keys, because a JSON object of this library
    // keeps its members in a std::map. Replacing the whole overrides object there would leave them
    // dangling. tileObject may be empty but not null.
    Doc& tile = instance["overrides"][*kind.tileObject ? kind.tileObject : ""];
    Doc& globals = tile["components"]["WaypointGlobals"];
    if (m && m->owner >= 0) globals["playerSpecificTile"] = m->owner;
    // An entry on the tile's own line wins over the checkpoint's mark. Zero counts as given; only
    // a negative value falls through.
    if (t.entry >= 0)
        globals["animClip"] = t.entry;
    else if (m && m->entry >= 0)
        globals["animClip"] = m->entry;
    if (t.surface != "Stone") globals["SurfaceType"] = t.surface;
    if (!t.boostIn) globals["canBoostIn"] = false;
    if (!t.boostOut) globals["canBoostOut"] = false;
    if (m && !m->button.empty()) globals["myButton"] = m->button;
    if (m && !m->moveable.empty()) globals["myMoveable"] = m->moveable;
    if (kind.column) {
        const std::string mesh = t.column ? columnMesh(t.at.y) : "Tile";
        if (mesh != "Tile") tile["components"]["MeshFilter"]["mesh"] = mesh;
        if (level.palette.scenery != "Scenery")
            tile["components"]["MeshRenderer"]["materials"] = {level.palette.scenery};
    }
    // The kind runs after the general overrides, so it can change them, and before the clean-up,
    // so what it leaves empty is dropped too. linkActive is written later and has the last word.
    if (kind.build) kind.build(KindContext{level, t, unused}, instance, extra);
    // A link a lever opens is closed until then.
    if (linkControlled(level, t.name)) tile["components"]["Waypoint"]["linkActive"] = false;
    // Empty parts are removed from the inside out, since one removal can empty the level above. An
    // untouched globals entry is null, which counts as empty. A plain stone tile without marks or
    // additions shrinks to prefab, id, name and position.
    if (globals.empty()) tile["components"].erase("WaypointGlobals");
    if (tile["components"].empty()) tile.erase("components");
    for (auto it = instance["overrides"].begin(); it != instance["overrides"].end();)
        it = it.value().empty() ? instance["overrides"].erase(it) : std::next(it);
    if (instance["overrides"].empty()) instance.erase("overrides");
    return instance;
}

// The pad stands at its tile's position and refers to the tile object by id. b.on must name an
// existing tile, since the lookup is dereferenced at once.
Doc button(const LevelFile& level, const LevelFile::Button& b) {
    const LevelFile::Tile& on = *level.tile(b.on);
    Doc pad{{"player", b.player},
            {"releaseDelay", b.release},
            {"myWaypointGlobals", tileObjectId(on)},
            {"myCheckpoint", b.stage}};
    // A pad that drives moveables sends them in the order of its drive lines.
    Doc drives = Doc::array();
    for (const LevelFile::Line* d : level.linesOf("drive")) {
        const Fields& f = d->fields;
        if (f.text("pad") != b.name) continue;
        drives.push_back({{"moveable", f.text("moveable")},
                          {"moveDirection", f.flag("forward")},
                          {"offsetOnStart", f.integer("offset")},
                          {"onDelay", f.number("delay")},
                          {"offDelay", f.number("offDelay")}});
    }
    bool inEvent = false;
    for (const LevelFile::Line* e : level.linesOf("event")) {
        const std::vector<std::string> pads = e->fields.names("pads");
        if (std::find(pads.begin(), pads.end(), b.name) != pads.end()) {
            pad["multiGroundButtonEvent"] = e->name;
            inEvent = true;
        }
    }
    // Such a pad is one its stage wakes when it begins (a moveable pad, even with no entries).
    const bool moveable = !drives.empty() || inEvent;
    // The move empties drives, so moveable has to be settled before it; the component and prefab
    // names below depend on it too.
    if (moveable) pad["controlledByMe"] = std::move(drives);
    Doc components;
    components[moveable ? "GroundButtonMoveable" : "GroundButton"] = std::move(pad);
    return {{"prefab", moveable ? "level/PadMoveable" : "level/Pad"},
            {"id", b.name},
            {"name", b.name},
            {"position", vecDoc(on.at)},
            {"overrides", {{"", {{"components", std::move(components)}}}}}};
}

Doc prefab(const char* name, const char* id) {
    return {{"prefab", name}, {"id", id}};
}

Doc object(const char* id, const char* name, Doc component) {
    return {{"id", id}, {"name", name}, {"components", Doc::array({std::move(component)})}};
}

Vec3 cameraAngles(const LevelFile::Camera& c) {
    return c.hasAngles ? c.angles : anglesFacing(c.eye, c.center);
}

// Without camera lines the rig stays as its prefab has it. The camera's position is written
// relative to the center: center (2, 0, 3) with eye (2, 8, -5) gives (0, 8, -8).
Doc cameraRig(const LevelFile& level) {
    Doc rig = prefab("level/CameraRig", "@camera");
    if (level.cameras.empty()) return rig;
    // The rig stands at the first position; the camera moves it on from there.
    const LevelFile::Camera& first = level.cameras.front();
    Doc& o = rig["overrides"];
    o["camCenter"]["position"] = vecDoc(first.center);
    o["camPosition"]["position"] = vecDoc(first.eye - first.center);
    o["camPosition"]["rotation"] = vecDoc(cameraAngles(first));
    Doc& camera = o["camMain"]["components"];
    camera["Camera"]["backgroundColor"] = level.palette.background;
    camera["SkyRenderer"]["materials"] = {level.palette.sky};
    camera["CameraAspectFit"]["horizontalFieldOfView"] = first.fov;
    return rig;
}

// A camera line becomes an object at its center with a child view offset by eye minus center, as
// in cameraRig(). The manager gets the names in level order.
Doc cameraPositions(const LevelFile& level) {
    Doc positions = Doc::array(), children = Doc::array();
    for (const auto& c : level.cameras) {
        positions.push_back(c.name);
        Doc view{{"id", "@view_" + c.name},
                 {"name", "view"},
                 {"position", vecDoc(c.eye - c.center)},
                 {"rotation", vecDoc(cameraAngles(c))}};
        children.push_back(
            {{"id", c.name},
             {"name", c.name},
             {"position", vecDoc(c.center)},
             {"components",
              Doc::array({{{"type", "CameraPosition"}, {"timeToNext", c.time}, {"FOV", c.fov}}})},
             {"children", Doc::array({std::move(view)})}});
    }
    Doc out = object("@cameraPositions", "CameraPositions",
                     {{"type", "CameraPositionsManager"}, {"cameraPositions", positions}});
    out["children"] = std::move(children);
    return out;
}

// The players a message lets the player select, as the flag names of the interface.
Doc selectable(const std::vector<int>& characters) {
    // Index 0 is a filler, so a character's number is its index. Other numbers are dropped: 1, 3
    // and 4 give Player1_Green and Player3_Orange.
    static const char* const flags[] = {"", "Player1_Green", "Player2_Blue", "Player3_Orange"};
    Doc out = Doc::array();
    for (const int n : characters)
        if (n >= 1 && n <= 3) out.push_back(flags[n]);
    return out;
}

Doc rect(const Vec3& anchor, const Vec3& position, const Vec3& size) {
    return {{"type", "RectTransform"},
            {"anchorMin", {anchor.x, anchor.y}},
            {"anchorMax", {anchor.x, anchor.y}},
            {"anchoredPosition", {position.x, position.y}},
            {"sizeDelta", {size.x, size.y}}};
}

Doc fillRect() {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0}},
            {"anchorMax", {1, 1}},
            {"sizeDelta", {0, 0}}};
}

// What a message's marker follows: a character's head or a tile.
Doc pointTarget(const LevelFile& level, const std::string& name) {
    // "Player2" becomes "@players/p2/headJoint", which starts with the id buildLevelScene gives
    // the players prefab. Other names are looked up as tiles, and an unknown one gives a null
    // value.
    for (int n = 1; n <= 3; ++n)
        if (name == "Player" + std::to_string(n))
            return "@players/p" + std::to_string(n) + "/headJoint";
    const LevelFile::Tile* t = level.tile(name);
    return t ? Doc(tileObjectId(*t)) : Doc();
}

// A tutorial overlay: a card with the message's text at the top, middle or bottom of the
// screen, and a pulsing marker over what it points at.
Doc overlay(const LevelFile& level, const LevelFile::Message& m) {
    // messages() builds the same id again to point the UIMessage at this object, so both places
    // have to change together.
    const std::string id = "@overlay_" + m.name;
    // A place other than "bottom" or "middle" counts as the top. The offset moves the card inward
    // from its anchor: 420 up from the bottom, 330 down from the top, none in the middle.
    const float y = m.place == "bottom" ? 0.0f : m.place == "middle" ? 0.5f : 1.0f;
    const float offset = m.place == "bottom" ? 420.0f : m.place == "middle" ? 0.0f : -330.0f;
    Doc text{{"id", id + "_text"},
             {"name", "Text"},
             {"components", Doc::array({fillRect(),
                                        {{"type", "Text"},
                                         {"font", "DejaVuSans-Bold"},
                                         {"fontSize", 46},
                                         {"alignment", "MiddleCenter"},
                                         {"color", "#4a3d5c"},
                                         {"resizeTextForBestFit", true},
                                         {"resizeTextMinSize", 22},
                                         {"resizeTextMaxSize", 46},
                                         {"raycastTarget", false}},
                                        {{"type", "StringReplace"}, {"key", m.overlay}}})}};
    // Component 0 is the fillRect() from the list above, so it has to stay first there. The
    // negative size keeps the text clear of the card's edges.
    text["components"][0]["sizeDelta"] = {-60, -40};
    Doc card{{"name", "Card"},
             {"components", Doc::array({rect({0.5f, y, 0}, {0, offset, 0}, {920, 250, 0}),
                                        {{"type", "Image"},
                                         {"sprite", "pictures/panel.json"},
                                         {"imageType", "Sliced"},
                                         {"raycastTarget", false}}})},
             {"children", Doc::array({std::move(text)})}};
    Doc children = Doc::array({std::move(card)});
    // The marker starts with alpha 0 and lets raycasts through. Its TapToSelect refers to the
    // Animator on the same object through the hint id.
    if (!m.pointAt.empty()) {
        const std::string hint = id + "_hint";
        Doc image = [](const char* sprite) {
            return Doc{{"type", "Image"}, {"sprite", sprite}, {"raycastTarget", false}};
        }("pictures/glow.json");
        children.push_back(
            {{"id", hint},
             {"name", m.name + "Hint"},
             {"components",
              Doc::array({rect({0.5f, 0.5f, 0}, {0, 0, 0}, {170, 170, 0}),
                          {{"type", "CanvasGroup"},
                           {"alpha", 0},
                           {"interactable", false},
                           {"blocksRaycasts", false}},
                          {{"type", "Animator"},
                           {"controller", "animation/interface/tap_hint.controller.json"}},
                          {{"type", "TapToSelect"},
                           {"followObject", pointTarget(level, m.pointAt)},
                           {"anim", {{"id", hint}, {"component", "Animator"}}}}})},
             {"children",
              Doc::array({{{"name", "Ring"}, {"components", Doc::array({fillRect(), image})}},
                          {{"name", "Finger"},
                           {"components", Doc::array({rect({0.5f, 0.5f, 0}, {0, 0, 0}, {90, 90, 0}),
                                                      {{"type", "Image"},
                                                       {"sprite", "pictures/hud/tapHint.json"},
                                                       {"raycastTarget", false}}})}}})}});
    }
    return {
        {"id", id},
        {"name", m.name + "Overlay"},
        {"components",
         Doc::array({fillRect(),
                     {{"type", "CanvasGroup"},
                      {"alpha", 0},
                      {"interactable", false},
                      {"blocksRaycasts", false}},
                     {{"type", "Animator"},
                      {"controller", "animation/interface/tutorial.controller.json"}},
                     {{"type", "TutorialMessage"},
                      {"UITexts", Doc::array({{{"id", id + "_text"}, {"component", "Text"}}})}}})},
        {"children", std::move(children)}};
}

// The level's messages, each an object named after its line, and the canvas of their overlays.
void messages(const LevelFile& level, Doc& objects) {
    // Overlays are gathered while the messages are written and become children of one canvas,
    // which is appended last, even when there are none.
    Doc overlays = Doc::array();
    for (const auto& m : level.messages) {
        Doc message{{"type", "UIMessage"},
                    {"messageType", m.type},
                    {"player", m.player},
                    {"messageKey", m.key},
                    {"canMovePlayersWhileActive", m.canMove},
                    {"canMovePlayersOnClose", m.canMoveOnClose},
                    {"appearDelay", m.appearDelay},
                    {"dismissAfterTime", m.dismissAfterTime},
                    {"dismissDelay", m.dismissDelay},
                    {"canSwitchPlayersWhileActive", selectable(m.canSwitch)},
                    {"canSwitchPlayersOnClose", selectable(m.canSwitchOnClose)},
                    {"audioClip", m.sound}};
        Doc arrows = Doc::array();
        for (const LevelFile::Line* a : level.linesOf("arrow"))
            if (a->fields.text("of") == m.name)
                arrows.push_back({{"id", a->name}, {"component", "BoostChainArrow"}});
        message["boostChainArrows"] = std::move(arrows);
        if (!m.overlay.empty()) {
            message["tutorialMessage"] = {{"id", "@overlay_" + m.name},
                                          {"component", "TutorialMessage"}};
            overlays.push_back(overlay(level, m));
        }
        objects.push_back(object(m.name.c_str(), m.name.c_str(), std::move(message)));
    }
    // Under the pocket menu and the message popup, over the level.
    Doc canvas = object("@tutorials", "Tutorials",
                        {{"type", "Canvas"},
                         {"referenceResolution", {1080, 1920}},
                         {"matchWidthOrHeight", 0.5},
                         {"matchInLandscape", 0.8},  // as the interface's own canvas
                         {"sortingOrder", 5}});
    Doc whole = Doc::object();
    whole["type"] = "RectTransform";
    // object() takes a single component, so the RectTransform is put in front of the Canvas
    // afterwards.
    canvas["components"].insert(canvas["components"].begin(), whole);
    canvas["children"] = std::move(overlays);
    objects.push_back(std::move(canvas));
}

}  // namespace

// x is the pitch, positive when looking down; y is the yaw, measured from +z towards +x. From eye
// (0, 10, -10) to center (0, 0, 0) the direction is (0, -10, 10) and flat is 10, which gives (45,
// 0, 0). Straight down, flat is 0 and atan2 still gives a pitch of 90, where a plain quotient
// would divide by zero.
Vec3 anglesFacing(const Vec3& eye, const Vec3& center) {
    const Vec3 d = center - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {std::atan2(-d.y, flat) * degrees, std::atan2(d.x, d.z) * degrees, 0};
}

// The comparison is exact and minds case. If every level gets another object under a plain name,
// that name has to be added here, or a level line could take it too.
bool isFurnitureName(const std::string& name) {
    static const char* names[] = {
        "GameManager",     "AudioManager", "Pathfinder",      "CheckpointManager", "CameraRig",
        "CameraPositions", "CameraUI",     "ResetManager",    "PlayerManager",     "Player1",
        "Player2",         "Player3",      "LanguageManager", "Tutorials"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Two steps depend on the order: marks() runs before any tile is written, and tiles, buttons and
// line objects are in the list before the controls lines switch some of them off. The result has
// the single key "objects".
Doc buildLevelScene(const LevelFile& level) {
    Doc objects = Doc::array();
    const std::map<std::string, TileMarks> tileMarks = marks(level);
    std::vector<LevelFault> unused;  // the level was checked before it is built
    for (const auto& t : level.tiles) {
        std::vector<Doc> extra;
        const auto m = tileMarks.find(t.name);
        objects.push_back(
            tileInstance(level, t, m == tileMarks.end() ? nullptr : &m->second, extra, unused));
        for (Doc& e : extra)
            objects.push_back(std::move(e));
    }
    for (const auto& b : level.buttons)
        objects.push_back(button(level, b));
    // These objects come out grouped by kind, in the order of lineKinds() and not of the file.
    std::vector<Doc> made;
    for (const LineKind& kind : lineKinds())
        if (kind.build)
            for (const LevelFile::Line* l : level.linesOf(kind.key))
                kind.build(LineBuild{level, *l, made});
    for (Doc& m : made)
        objects.push_back(std::move(m));
    // What a lever switches on is off until then.
    for (const LevelFile::Line* l : level.linesOf("controls"))
        for (const std::string& name : l->fields.names("objects"))
            for (Doc& o : objects)
                if (o.value("id", "") == name) o["active"] = false;

    Doc game = prefab("managers/game", "@game");
    // Starting at 0 writes no override and leaves the prefab's own value.
    if (level.startAt != 0)
        game["overrides"][""]["components"]["GameManager"]["CurrentCheckpoint"] = level.startAt;
    objects.push_back(std::move(game));
    objects.push_back(prefab("managers/audio", "@audio"));
    objects.push_back(prefab("managers/colors", "@colors"));
    // A level started on its own has the texts of the interface in the chosen language.
    objects.push_back(prefab("managers/languages", "@languages"));
    objects.push_back(prefab("level/Pathfinder", "@pathfinder"));
    Doc checkpoints = Doc::array();
    for (const auto& c : level.checkpoints)
        checkpoints.push_back(c.name);
    objects.push_back(object("@checkpoints", "CheckpointManager",
                             {{"type", "CheckpointManager"}, {"checkpoints", checkpoints}}));
    addStageObjects(level, objects);
    objects.push_back(cameraRig(level));
    objects.push_back(cameraPositions(level));
    objects.push_back(prefab("level/Interface", "@interface"));
    messages(level, objects);
    objects.push_back(
        object("@reset", "ResetManager", {{"type", "ResetManager"}, {"gameState", "InGame"}}));
    objects.push_back(prefab("level/Players", "@players"));
    return {{"objects", std::move(objects)}};
}

}  // namespace sl
