/*
 * Checks the JSON fields of one line against a table of field descriptions and keeps them as a
 * normalised JSON object, which typed getters then read. Fields::read walks the table rather than
 * the line, so a field the table lacks is not noticed here. Each given value goes through
 * readValue, which converts it by type, and each absent one takes its fallback. Faults are
 * recorded in the JsonReader and travel up as false, while the getters report nothing and answer
 * with an empty value when the stored type does not fit.
 */
#include "level/LineFields.h"

#include <algorithm>

#include "platform/JsonReader.h"

namespace sl {

const char* const kNameRule = "a name is 1 to 64 letters, digits, '_', '-' or '.'";

bool validName(const std::string& n) {
    // The length counts bytes, and the explicit ranges below admit ASCII only, whatever the
    // locale: "door_1" passes, while a name with a space or an accented letter does not.
    if (n.empty() || n.size() > 64) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

const FieldSpec* findField(const FieldSpecs& specs, std::string_view name) {
    for (const FieldSpec& f : specs)
        if (name == f.name) return &f;
    return nullptr;
}

namespace {

using Doc = nlohmann::json;

bool readName(JsonReader& r, const Json& j, std::string& out) {
    // A value that is not a string fails in the read with the reader's own reason; the name rule
    // is reported only for strings.
    if (!r.read(j, out)) return false;
    return validName(out) || r.fail(kNameRule);
}

// Reads one given value as its field description says into `out`.
bool readValue(JsonReader& r, const Json& j, const FieldSpec& f, Doc& out) {
    // Every case returns by itself, and there is no default, so a compiler can warn when a new
    // field type has no case here.
    switch (f.type) {
        case FieldType::Made:
        case FieldType::Tile:
        case FieldType::Checkpoint:
        case FieldType::Message:
        case FieldType::Name: {
            std::string n;
            if (!readName(r, j, n)) return false;
            out = n;
            return true;
        }
        case FieldType::Tiles:
        case FieldType::Messages:
        case FieldType::Names: {
            if (!r.expectList(j)) return false;
            out = Doc::array();
            for (size_t i = 0; i < j.size(); ++i) {
                // The scope adds the index to the reader's path for this pass of the loop, so a
                // bad third name is reported at entry 2.
                PathScope at(r, i);
                std::string n;
                if (!readName(r, j[i], n)) return false;
                out.push_back(n);
            }
            return true;
        }
        case FieldType::Text: {
            std::string s;
            if (!r.read(j, s)) return false;
            out = s;
            return true;
        }
        case FieldType::Choice: {
            std::string s;
            if (!r.read(j, s)) return false;
            // The choices are char pointers, but comparing them with a std::string compares the
            // characters, not the addresses. The match is exact, including case.
            if (std::find(f.choices.begin(), f.choices.end(), s) == f.choices.end()) {
                std::string known;
                for (const char* c : f.choices)
                    known += (known.empty() ? "" : ", ") + std::string(c);
                return r.fail("unknown " + std::string(f.name) + " " + excerpt(j) + " (" + known +
                              ")");
            }
            out = s;
            return true;
        }
        case FieldType::Bool: {
            bool b = false;
            if (!r.read(j, b)) return false;
            out = b;
            return true;
        }
        case FieldType::Integer:
        case FieldType::Character: {
            // A Character takes 1 to 3 whatever its description has in low and high, so a table
            // entry can leave those at 0.
            const bool character = f.type == FieldType::Character;
            int n = 0;
            if (!r.read(j, n, character ? 1 : static_cast<long long>(f.low),
                        character ? 3 : static_cast<long long>(f.high)))
                return false;
            out = n;
            return true;
        }
        case FieldType::Number: {
            float v = 0;
            if (!r.read(j, v, f.low, f.high)) return false;
            out = v;
            return true;
        }
        case FieldType::Vector: {
            Vec3 v;
            // One range bounds all three components; there are no limits per axis.
            if (!r.read(j, v, f.low, f.high)) return false;
            out = Doc::array({v.x, v.y, v.z});
            return true;
        }
        case FieldType::Vectors: {
            if (!r.expectList(j)) return false;
            out = Doc::array();
            for (size_t i = 0; i < j.size(); ++i) {
                PathScope at(r, i);
                Vec3 v;
                if (!r.read(j[i], v, f.low, f.high)) return false;
                out.push_back(Doc::array({v.x, v.y, v.z}));
            }
            return true;
        }
        case FieldType::Cell: {
            Vec2 v;
            if (!r.read(j, v, f.low, f.high)) return false;
            // The pair is read as floats so that 2.5 gets this reason rather than a general type
            // fault. The cast drops the fraction, so 2.5 becomes 2 and differs, while 2.0 passes
            // and is stored as the integer 2.
            if (v.x != static_cast<int>(v.x) || v.y != static_cast<int>(v.y))
                return r.fail("a cell is a whole column and row");
            out = Doc::array({static_cast<int>(v.x), static_cast<int>(v.y)});
            return true;
        }
        case FieldType::Turn: {
            int n = 0;
            if (!r.read(j, n, -360, 360)) return false;
            if (n % 90 != 0) return r.fail("a turn is 0, 90, 180 or 270 degrees");
            // The remainder keeps the sign of n in C++, so 360 is added before the second
            // remainder: -90 gives -90 + 360 = 270, and both 360 and -360 give 0.
            out = (n % 360 + 360) % 360;
            return true;
        }
        case FieldType::Characters: {
            if (!r.expectList(j)) return false;
            out = Doc::array();
            for (size_t i = 0; i < j.size(); ++i) {
                PathScope at(r, i);
                int n = 0;
                if (!r.read(j[i], n, 1, 3)) return false;
                out.push_back(n);
            }
            return true;
        }
    }
    // Reached only by a type value outside the enumerators.
    return r.fail("a field of no known type");
}

// An absent key and a stored null both give nullptr, so callers need a single test. The pointer
// refers into `values` and holds only while that object is left unchanged.
const Doc* member(const Doc& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

bool Fields::read(JsonReader& r, const JsonObject& o, const FieldSpecs& specs, Fields& out) {
    // Values of an earlier read are dropped first. After a failure `out` holds just the fields
    // that came before the faulty one in the table.
    out.values_ = Doc::object();
    for (const FieldSpec& f : specs) {
        const Json* given = o.find(f.name);
        if (!given) {
            // Required is tested first, so a fallback on a required field is never used.
            if (f.required) return o.missing(f.name);
            // A null fallback leaves the key out, so has() is false. Any other fallback is stored
            // as it stands, without the checks of readValue, and makes has() true even though the
            // line did not give the field.
            if (!f.fallback.is_null()) out.values_[f.name] = f.fallback;
            continue;
        }
        PathScope at(r, f.name);
        Doc value;
        if (!readValue(r, *given, f, value)) return false;
        out.values_[f.name] = std::move(value);
    }
    return true;
}

bool Fields::has(std::string_view key) const {
    return member(values_, key) != nullptr;
}

std::string Fields::text(std::string_view key) const {
    const Doc* v = member(values_, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

int Fields::integer(std::string_view key) const {
    const Doc* v = member(values_, key);
    // Any JSON number is accepted, and a fractional one is cut towards zero: 2.5 reads as 2.
    return v && v->is_number() ? v->get<int>() : 0;
}

float Fields::number(std::string_view key) const {
    const Doc* v = member(values_, key);
    return v && v->is_number() ? v->get<float>() : 0.0f;
}

bool Fields::flag(std::string_view key) const {
    const Doc* v = member(values_, key);
    return v && v->is_boolean() && v->get<bool>();
}

Vec3 Fields::vector(std::string_view key) const {
    const Doc* v = member(values_, key);
    // Only the length is tested. The elements must be numbers, which readValue ensures for given
    // values but a fallback in the table has to ensure itself.
    if (!v || !v->is_array() || v->size() != 3) return {0, 0, 0};
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

std::vector<Vec3> Fields::vectors(std::string_view key) const {
    // Entries that are not arrays of three are skipped, so the result can be shorter than the
    // stored list and its indices need not match.
    std::vector<Vec3> out;
    if (const Doc* v = member(values_, key); v && v->is_array())
        for (const Doc& e : *v)
            if (e.is_array() && e.size() == 3)
                out.emplace_back(e[0].get<float>(), e[1].get<float>(), e[2].get<float>());
    return out;
}

std::vector<std::string> Fields::names(std::string_view key) const {
    std::vector<std::string> out;
    if (const Doc* v = member(values_, key); v && v->is_array())
        for (const Doc& e : *v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

std::vector<int> Fields::integers(std::string_view key) const {
    std::vector<int> out;
    if (const Doc* v = member(values_, key); v && v->is_array())
        for (const Doc& e : *v)
            if (e.is_number()) out.push_back(e.get<int>());
    return out;
}

}  // namespace sl
