// The fields of a kind of line or tile, written down once: each field's name, what it holds and
// the value it takes when a line leaves it out. From that one list the reader checks a line
// (unknown and missing fields, types, ranges, choices), the checker checks what its names refer
// to, and a test holds docs/level-format.md to it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace sl {

class JsonReader;
class JsonObject;

enum class FieldType {
    Made,        // a name this line gives to a further scene object it makes
    Tile,        // the name of a tile of the level
    Tiles,       // a list of tile names
    Checkpoint,  // the name of a checkpoint of the level
    Message,     // the name of a message of the level
    Messages,    // a list of message names
    Name,        // the name of anything a line of the level makes
    Names,       // a list of such names
    Text,        // any text
    Choice,      // one of `choices`
    Bool,
    Integer,     // a whole number from `low` to `high`
    Number,      // a finite number from `low` to `high`
    Vector,      // [x, y, z], each from `low` to `high` (positions: tile steps)
    Vectors,     // a list of [x, y, z]
    Cell,        // [column, row], whole numbers from `low` to `high`
    Turn,        // a yaw of 0, 90, 180 or 270 degrees (read as 0..270)
    Character,   // 1, 2 or 3
    Characters,  // a list of 1, 2 and 3
};

struct FieldSpec {
    const char* name;
    FieldType type;
    nlohmann::json fallback = nullptr;  // the value when the line leaves it out; null: none
    bool required = false;
    double low = 0, high = 0;          // Integer and Number
    std::vector<const char*> choices;  // Choice
};
using FieldSpecs = std::vector<FieldSpec>;

// The fields a line gave, each checked against its description, with the fallbacks of the rest.
class Fields {
public:
    const nlohmann::json& json() const { return values_; }
    bool has(std::string_view key) const;
    // The values, or an empty one (0, false, "") where the field is neither given nor has a
    // fallback.
    std::string text(std::string_view key) const;
    int integer(std::string_view key) const;
    float number(std::string_view key) const;
    bool flag(std::string_view key) const;
    Vec3 vector(std::string_view key) const;
    std::vector<Vec3> vectors(std::string_view key) const;
    std::vector<std::string> names(std::string_view key) const;
    std::vector<int> integers(std::string_view key) const;

    // Reads every field of `specs` from `o` into `out`; false with the reader's fault at the
    // first field that is wrong. Fields not in `specs` are left to the caller's key check.
    static bool read(JsonReader& r, const JsonObject& o, const FieldSpecs& specs, Fields& out);

private:
    nlohmann::json values_ = nlohmann::json::object();
};

// Names are object names and one word of a script line.
bool validName(const std::string& name);
extern const char* const kNameRule;

const FieldSpec* findField(const FieldSpecs& specs, std::string_view name);

}  // namespace sl
