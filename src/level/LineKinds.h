// The kinds of line of the level format, in one table (LineKinds.cpp): the key that names what a
// line makes, its fields, and the code that checks its lines against the others and adds what
// they make to the scene. Adding a kind of line is a file of its own in src/level/lines/ with
// its entry, one line of the table, and a section of docs/level-format.md (a test holds the
// page to the table: every kind and field is written up there).
//
// A kind's lines are read by its fields (LineFields.h) and kept, in file order, in
// LevelFile::lines; every name they make or refer to by a field's type is checked for it. The
// kinds every level is made of (level, tile, checkpoint, ...) have readers of their own, which
// fill LevelFile's own records; they are in the table too, so that one list names every key.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelFile.h"
#include "level/LineFields.h"

namespace sl {

class JsonReader;
class JsonObject;
class Registry;

// What a kind's own reader is given: the line's reader (which keeps the JSON path and the first
// fault), the line's number and the level being filled.
struct LineReader {
    JsonReader& r;
    const JsonObject& o;
    int line;
    const Registry& registry;
    LevelFile& level;
};

// What a kind's check is given: the level, one of its lines, and a way to report a fault there.
struct LineCheck {
    const LevelFile& level;
    const LevelFile::Line& line;
    std::vector<LevelFault>& faults;
    void fault(const std::string& reason) const { faults.push_back({line.line, reason}); }
};

// What a kind's build is given: the level (free of faults), one of its lines, and the scene's
// objects (scene file format, platform/SceneLoader.h) to add to.
struct LineBuild {
    const LevelFile& level;
    const LevelFile::Line& line;
    std::vector<nlohmann::json>& objects;
};

struct LineKind {
    const char* key;    // the key whose value is the name of what the line makes
    const char* what;   // what it makes, for messages: "a wall"
    FieldSpecs fields;  // every other field a line may give
    // A reader of the kind's own, filling LevelFile's records; null: the line is read by
    // `fields` into LevelFile::lines.
    bool (*read)(const LineReader& c) = nullptr;
    // What the lines say about the others beyond the names their fields refer to.
    void (*check)(const LineCheck& c) = nullptr;
    // The scene objects a line makes.
    void (*build)(const LineBuild& c) = nullptr;
};

const std::vector<LineKind>& lineKinds();
const LineKind* findLineKind(std::string_view key);
// "level, palette, tile, ..." for messages.
std::string lineKindNames();

// The kinds of src/level/lines/, one function each.
LineKind wallLines();
LineKind propLines();
LineKind breakableLines();
LineKind controlsLines();
LineKind sliderLines();
LineKind spinnerLines();
LineKind liftLines();
LineKind linkLines();
LineKind driveLines();
LineKind eventLines();
LineKind actionLines();
LineKind movementLessonLines();
LineKind boostingLessonLines();
LineKind doubleBoostLessonLines();
LineKind breakablesLessonLines();
LineKind stuckHintLines();
LineKind arrowLines();

// The kinds every level is made of, read by LevelLines.cpp.
LineKind levelLines();
LineKind paletteLines();
LineKind tileLines();
LineKind buttonLines();
LineKind checkpointLines();
LineKind cameraLines();
LineKind messageLines();
LineKind doorLines();
LineKind pieceLines();

// Whether a `controls` line opens the tile's link (such a link starts closed).
bool linkControlled(const LevelFile& level, const std::string& tile);

// Scene file values: [x, y, z] and a yaw of `turn` degrees.
nlohmann::json vecDoc(const Vec3& v);
nlohmann::json yawDoc(int turn);

}  // namespace sl
