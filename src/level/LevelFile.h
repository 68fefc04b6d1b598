// A level file read into what each of its lines makes (docs/level-format.md): the level, its
// palette, tiles, buttons, checkpoints, camera positions, messages, the door and its pieces, and
// the lines of the further kinds (LineKinds.h), each with the line it was written on. Reading
// checks each line on its own (a JSON object with one known key, known fields of the right types
// and ranges); what lines say about each other is checked by LevelChecks, and LevelBuilder turns
// the whole into a scene.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/LineFields.h"
#include "platform/Math.h"

namespace sl {

class Registry;

// One fault of a level file: the line (1-based; 0 for the file as a whole) and what is wrong.
struct LevelFault {
    int line = 0;
    std::string reason;
};

struct LevelFile {
    struct Entry {
        int line = 0;
        std::string name;
    };
    struct Palette {
        int line = 0;
        std::string sky = "Sky";
        std::string scenery = "Scenery";
        std::string background = "#7fa7d6";
    };
    struct Tile : Entry {
        std::string kind = "plain";
        Vec3 at{0, 0, 0};
        int turn = 0;
        std::string surface = "Stone";
        bool boostIn = true;
        bool boostOut = true;
        bool column = true;
        int entry = -1;  // -1: as the checkpoints set it
        Fields own;      // the fields of its kind (TileKinds)
    };
    struct Button : Entry {
        std::string on, stage;
        int player = 1;
        float release = 0;
    };
    struct Checkpoint : Entry {
        std::string mode = "basic";
        std::vector<std::string> start;  // characters 1, 2, 3 in order, or shared
        bool shared = false;
        int first = 0;
        std::vector<std::string> messages;
    };
    struct Camera : Entry {
        Vec3 center{0, 0, 0}, eye{0, 0, 0};
        bool hasAngles = false;
        Vec3 angles{0, 0, 0};
        float fov = 26;
        float time = 4.5f;
    };
    struct Message : Entry {
        std::string type = "Chat";
        int player = 0;
        std::string key;
        float appearDelay = 0, dismissDelay = 0;
        bool dismissAfterTime = false;
        bool canMove = false, canMoveOnClose = true;
        std::vector<int> canSwitch{1, 2, 3}, canSwitchOnClose{1, 2, 3};
        std::string sound;
        std::string overlay;        // the key of a tutorial overlay's text
        std::string place = "top";  // where the overlay stands: top, middle or bottom
        std::string pointAt;        // a tile or a character ("Player1") its marker follows
    };
    // A line of a kind read by its fields (LineKinds.h).
    struct Line : Entry {
        std::string key;
        Fields fields;
    };
    struct Door : Entry {
        Vec3 at{0, 0, 0};
        int turn = 0;
        int columns = 0, rows = 0;
        std::string stage;
    };
    struct Piece : Entry {
        std::string in;
        int column = 0, row = 0;
        std::string shape = "Empty";
        int turn = 0;
        bool fixed = false;
        int power = 0, chamber = 0;
        std::string from;
    };

    std::string file;  // as given, for messages
    std::string name;  // the level line's name
    int levelLine = 0;
    int startAt = 0;
    Palette palette;
    std::vector<Tile> tiles;
    std::vector<Button> buttons;
    std::vector<Checkpoint> checkpoints;
    std::vector<Camera> cameras;
    std::vector<Message> messages;
    std::vector<Door> doors;
    std::vector<Piece> pieces;
    std::vector<Line> lines;

    const Tile* tile(const std::string& name) const;
    const Checkpoint* checkpoint(const std::string& name) const;
    // The lines of the kind `key`, in file order.
    std::vector<const Line*> linesOf(std::string_view key) const;
};

// Reads the text of a level file. Every line that can be read is kept, so that one fault does
// not hide the next; the faults found are appended to `faults` in line order. `registry` names
// the enumerations the lines use (surfaces, checkpoint modes).
void readLevelFile(const std::string& text, const std::string& file, const Registry& registry,
                   LevelFile& out, std::vector<LevelFault>& faults);

// "FILE:LINE: reason" (or "FILE: reason" for the file as a whole).
std::string describe(const LevelFile& level, const LevelFault& fault);

}  // namespace sl
