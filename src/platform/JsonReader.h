// The one way to read a JSON file (nlohmann-json underneath): text is parsed without
// exceptions and with bounded nesting, then read through a JsonReader that keeps the JSON
// path of the value being read, refuses keys the format does not know, checks every value's
// type and range (no infinite floats, no wrapped integers) and records the first fault as a
// ReadError. Nothing throws: every step returns false once something is wrong, and the
// caller returns at once.
//
//   bool readBoard(const std::string& file, const std::string& text, Board& out,
//                  ReadError& error) {
//       JsonReader r(file);
//       Json root;
//       if (!parseJson(text, root, r)) return r.report(error);  // "line 3, column 1: ..."
//       JsonObject top(r, root, {"format", "tiles"});
//       if (!top || !top.required("format", out.format)) return r.report(error);
//       const bool ok = top.each("tiles", [&](const Json& t) {        // path "tiles[i]"
//           JsonObject tile(r, t, {"id", "height"});
//           Tile entry;
//           if (!tile || !tile.required("id", entry.id) ||
//               !tile.optional("height", entry.height, 0, 100))       // whole number 0..100
//               return false;
//           if (entry.id.empty()) {
//               PathScope at(r, "id");
//               return r.fail("an id is not empty");                  // "tiles[2].id: ..."
//           }
//           out.tiles.push_back(entry);
//           return true;
//       }, Need::Required);
//       return ok || r.report(error);
//   }
//
// Scene, prefab and other files whose fields the registry knows read them through
// LoadContext, a JsonReader that also holds the registry and resolves references.
// Messages quote offending values through excerpt(), which is short and never recursive.
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ReadError.h"

namespace sl {

using Json = nlohmann::json;

class JsonReader;

// Deeper nesting is refused while parsing, before anything walks the value recursively.
constexpr int kMaxJsonDepth = 256;

// Whether an object may name a key twice: by default the last one counts, as in most JSON
// readers; formats whose keys must be unique (language tables) refuse the second one.
enum class Keys { LastCounts, Unique };

// Parses `text` into `out`. On a fault the reader records "line L, column C" and
// "not valid JSON (why)" (numbers too large for a double are such a fault), or with
// Keys::Unique, at the second place a key is written, "key "K" is entered twice".
bool parseJson(std::string_view text, Json& out, JsonReader& r, Keys keys = Keys::LastCounts);

// A short text of a value for messages: scalars as written (long texts cut), lists and objects
// cut after a few dozen characters. Walks the value without recursion.
std::string excerpt(const Json& j, size_t limit = 40);

// Whether a value must be present.
enum class Need { Optional, Required };

class JsonReader {
public:
    explicit JsonReader(std::string file = {}) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    // The JSON path of the value being read: "tiles[3].options[1]"; "(top)" at the top.
    std::string path() const;
    void push(std::string_view key);       // a field: ".key"
    void pushEntry(std::string_view key);  // an entry of a dictionary: ["key"]
    void pushIndex(size_t index);          // "[index]"
    void pop();

    // Records a fault at the current path (only the first one counts) and returns false, so
    // that readers can `return r.fail(...)`.
    bool fail(const std::string& reason);
    // A fault at a path recorded earlier (references resolved at the end of a file).
    bool failAt(const std::string& place, const std::string& reason);
    // A fault of the whole file (it cannot be read at all).
    bool failFile(const std::string& reason);
    bool ok() const { return error_.empty(); }
    const ReadError& error() const { return error_; }
    // Copies the fault into `out` and returns false.
    bool report(ReadError& out) const;

    // Value checks. Each returns false after recording a fault at the current path; `out` is
    // written only when the value is accepted.
    bool read(const Json& j, bool& out);
    bool read(const Json& j, int& out, long long min = INT_MIN, long long max = INT_MAX);
    bool read(const Json& j, float& out, double min = -kFloatMax, double max = kFloatMax);
    bool read(const Json& j, double& out, double min = -kDoubleMax, double max = kDoubleMax);
    bool read(const Json& j, std::string& out);
    // A list of 2, 3 or 4 numbers, each within the limits.
    bool read(const Json& j, Vec2& out, double min = -kFloatMax, double max = kFloatMax);
    bool read(const Json& j, Vec3& out, double min = -kFloatMax, double max = kFloatMax);
    bool read(const Json& j, Vec4& out, double min = -kFloatMax, double max = kFloatMax);
    // A list of `n` numbers into out[0..n).
    bool readFloats(const Json& j, float* out, size_t n, double min = -kFloatMax,
                    double max = kFloatMax);
    // One of the names, each standing for its value: `out` takes the value of the name
    // written. `what` names the kind in the fault ("unknown effect "x" (select, pitch)").
    template <class T>
    bool readName(const Json& j, std::initializer_list<std::pair<std::string_view, T>> names,
                  T& out, const char* what) {
        std::string list;
        for (const auto& [name, value] : names) {
            if (j.is_string() && j.get_ref<const std::string&>() == name) {
                out = value;
                return true;
            }
            list += (list.empty() ? "" : ", ") + std::string(name);
        }
        return fail("unknown " + std::string(what) + " " + excerpt(j) + " (" + list + ")");
    }
    bool expectList(const Json& j);
    bool expectObject(const Json& j);

    static constexpr double kFloatMax = 3.4028234663852886e38;
    static constexpr double kDoubleMax = 1.7976931348623157e308;

private:
    template <class Real>
    bool readReal(const Json& j, Real& out, double min, double max);

    struct Segment {
        std::string text;
        bool field;  // written with a dot before it
    };
    std::string file_;
    std::vector<Segment> path_;
    ReadError error_;
};

// Pushes a path segment for the lifetime of the scope.
class PathScope {
public:
    PathScope(JsonReader& r, std::string_view key) : r_(r) { r_.push(key); }
    PathScope(JsonReader& r, size_t index) : r_(r) { r_.pushIndex(index); }
    // An entry of a dictionary, written ["key"].
    struct Entry {
        std::string_view key;
    };
    PathScope(JsonReader& r, Entry e) : r_(r) { r_.pushEntry(e.key); }
    ~PathScope() { r_.pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonReader& r_;
};

// An object of a format: checked on construction to be an object whose keys are all among
// `keys` (an empty list accepts any key); its members are read by key with the path kept.
class JsonObject {
public:
    // `unknownKey` replaces the default reason "unknown key (expected a, b, c)".
    JsonObject(JsonReader& r, const Json& j, std::initializer_list<std::string_view> keys = {},
               const char* unknownKey = nullptr);

    explicit operator bool() const { return ok_; }
    const Json& json() const { return j_; }
    // The member, or nullptr when absent (or when the object was refused).
    const Json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Records "missing "key"" at the object's place.
    bool missing(std::string_view key) const;

    // Reads the member into `out` with JsonReader::read; an absent member leaves `out` alone.
    template <class T, class... Limits>
    bool optional(std::string_view key, T& out, Limits... limits) const {
        const Json* v = find(key);
        if (!v) return ok_;
        PathScope at(r_, key);
        return r_.read(*v, out, limits...);
    }
    template <class T, class... Limits>
    bool required(std::string_view key, T& out, Limits... limits) const {
        if (!find(key)) return missing(key);
        return optional(key, out, limits...);
    }
    // Calls f(element) for every element of the list under `key`, with the path at
    // "key[i]", until f returns false. An absent list has no elements unless required.
    bool each(std::string_view key, const std::function<bool(const Json&)>& f,
              Need need = Need::Optional) const;
    // Calls f(name, value) for every member of the dictionary under `key`, with the path at
    // key["name"], until f returns false.
    bool entries(std::string_view key,
                 const std::function<bool(const std::string&, const Json&)>& f,
                 Need need = Need::Optional) const;

private:
    JsonReader& r_;
    const Json& j_;
    bool ok_ = false;
};

}  // namespace sl
