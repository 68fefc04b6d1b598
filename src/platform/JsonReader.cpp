// JSON parsing without exceptions and the path-keeping reader.
#include "platform/JsonReader.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace sl {

namespace {

// Builds the document from the parser's events, so that a fault is reported with its place
// instead of thrown.
class DocumentBuilder {
public:
    // Values go straight into root, so a parse that stops leaves it half filled; parseJson passes
    // a local value for that reason.
    DocumentBuilder(Json& root, Keys keys) : root_(root), unique_(keys == Keys::Unique) {}

    // The parser goes on while these calls return true. Only key and parse_error return false and
    // stop it.
    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(Json::number_integer_t v) { return add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(v); }
    bool number_float(Json::number_float_t v, const std::string&) { return add(v); }
    bool string(std::string& v) { return add(std::move(v)); }
    bool binary(Json::binary_t& v) { return add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(std::string& k) {
        if (unique_) {
            // Counts over the whole document, not per object, because keyAt looks for the n-th
            // writing in the whole text. In {"a":{"b":1},"c":{"b":2,"b":3}} the parse stops at the
            // third "b", with n = 3.
            const int n = ++written_[k];
            if (!open_.empty() && open_.back()->contains(k)) {
                twice_ = k;
                twiceWritten_ = n;
                return false;
            }
        }
        // Kept until the value arrives; place() then files the value under it.
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& e) {
        byte_ = byte;
        why_ = e.what();
        return false;
    }

    size_t byte() const { return byte_; }
    const std::string& why() const { return why_; }
    // The key written twice in one object (the parse stopped there) and how often it had been
    // written as a key anywhere by then.
    const std::string& twice() const { return twice_; }
    int twiceWritten() const { return twiceWritten_; }

private:
    // Only the innermost open container receives values, so the pointers kept for the
    // enclosing ones stay valid.
    Json* place(Json&& v) {
        // Nothing is open, so this is the top value of the document.
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        // Makes the slot or finds the one already there, so where repeated keys are allowed the
        // last value wins.
        Json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    bool add(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json&& v) {
        // Keeps the address of the container inside the tree, not of the argument, so later values
        // land in the document.
        open_.push_back(place(std::move(v)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    bool unique_;
    std::vector<Json*> open_;
    std::string key_;
    size_t byte_ = 0;
    std::string why_;
    std::map<std::string, int> written_;
    std::string twice_;
    int twiceWritten_ = 0;
};

std::string lineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte of the n-th place (from 1) where `key` is written as a key, or npos. The parser
// does not tell where a key stands, so the text is searched for it in its plain spelling.
size_t keyAt(std::string_view text, const std::string& key, int n) {
    // dump adds the quotes and the escapes the key needs. The replace handler keeps it from
    // throwing on invalid UTF-8.
    const std::string quoted = Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
    int seen = 0;
    for (size_t at = text.find(quoted); at != std::string_view::npos;
         at = text.find(quoted, at + 1)) {
        size_t after = at + quoted.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t' ||
                                       text[after] == '\n' || text[after] == '\r'))
            ++after;
        // Only a match followed by a colon is a key. In {"a":"b","b":1} the first "b" is a value
        // and is not counted, so n = 1 gives the second.
        if (after < text.size() && text[after] == ':' && ++seen == n) return at;
    }
    return std::string_view::npos;
}

// The byte where brackets first nest deeper than allowed, or npos. Brackets inside texts do
// not count.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inText = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // A backslash covers just the next character: in "a\\" the second one is used up, so
            // the quote after it closes the text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // Nesting of exactly kMaxJsonDepth passes; the bracket that goes beyond it is the
            // place reported.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets may take this below 0; the parser stops at the first of
            // them and reports it.
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's words after its own "[json.exception...] parse error at line L, column C: ".
std::string libraryReason(const std::string& what) {
    const size_t column = what.find("column ");
    size_t from = column == std::string::npos ? what.find("] ") : what.find(": ", column);
    if (from == std::string::npos) return what;
    return what.substr(from + 2);
}

std::string dumpScalar(const Json& v, size_t limit) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The limit counts bytes and may cut through a UTF-8 character; the replace handler then
        // writes a substitute where dump would throw.
        if (s.size() > limit)
            return Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace) +
                   "...";
    }
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string number(double v) {
    char buf[32];
    // %g keeps at most six significant digits and drops trailing zeros: 0.5 stays "0.5", and
    // 1000000 becomes "1e+06".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string shortKey(std::string_view key) {
    return key.size() > 60 ? std::string(key.substr(0, 60)) + "..." : std::string(key);
}

}  // namespace

bool parseJson(std::string_view text, Json& out, JsonReader& r, Keys keys) {
    // Checks the depth on the raw text, before any nested value is built.
    if (const size_t deep = tooDeepAt(text); deep != std::string_view::npos)
        return r.failAt(lineAndColumn(text, deep), "not valid JSON (nested more than " +
                                                       std::to_string(kMaxJsonDepth) + " deep)");
    // Parsed into a local value, so `out` keeps what it had when the text is refused.
    Json parsed;
    DocumentBuilder builder(parsed, keys);
    if (!Json::sax_parse(text, &builder)) {
        if (!builder.twice().empty()) {
            const std::string reason =
                "key " + excerpt(Json(builder.twice())) + " is entered twice";
            // The count leads to the repeated key and not to its first writing. If the text spells
            // the key with other escapes it may not be found, and the fault is then reported at
            // the reader's current path.
            const size_t at = keyAt(text, builder.twice(), builder.twiceWritten());
            return at == std::string_view::npos ? r.fail(reason)
                                                : r.failAt(lineAndColumn(text, at), reason);
        }
        // The library counts bytes from 1 and lineAndColumn from 0. A 0 stays 0, since subtracting
        // would wrap.
        const size_t byte = builder.byte() == 0 ? 0 : builder.byte() - 1;
        return r.failAt(lineAndColumn(text, byte),
                        "not valid JSON (" + libraryReason(builder.why()) + ")");
    }
    out = std::move(parsed);
    return true;
}

// Walks containers with its own stack and stops once the text passes the limit, so a huge value is
// not written out just to be cut. With limit 4, [1,[2,3]] grows to "[1,[2" and is returned as
// "[1,[...".
std::string excerpt(const Json& j, size_t limit) {
    if (!j.is_array() && !j.is_object()) return dumpScalar(j, limit);
    std::string out;
    std::vector<std::pair<const Json*, Json::const_iterator>> open;
    const auto start = [&](const Json& v) {
        if (v.is_array() || v.is_object()) {
            out += v.is_array() ? '[' : '{';
            open.emplace_back(&v, v.cbegin());
        } else {
            out += dumpScalar(v, limit);
        }
    };
    start(j);
    while (!open.empty() && out.size() <= limit) {
        const Json* v = open.back().first;
        Json::const_iterator& it = open.back().second;
        if (it == v->cend()) {
            out += v->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        // Only the first child goes without a comma before it.
        if (it != v->cbegin()) out += ',';
        if (v->is_object()) out += dumpScalar(Json(it.key()), limit) + ':';
        const Json& child = *it;
        ++it;  // before start() may grow `open`
        start(child);
    }
    if (out.size() > limit) {
        out.resize(limit);
        out += "...";
    }
    return out;
}

// Fields are joined with dots, while indices and entries attach directly: push("levels"),
// pushIndex(2) and push("name") give "levels[2].name".
std::string JsonReader::path() const {
    std::string out;
    for (const Segment& s : path_) {
        if (s.field && !out.empty()) out += '.';
        out += s.text;
    }
    return out.empty() ? "(top)" : out;
}

void JsonReader::push(std::string_view key) {
    path_.push_back({shortKey(key), true});
}

// Quotes and brackets set a key that is data apart from a field name, so a dot inside it does not
// read as nesting.
void JsonReader::pushEntry(std::string_view key) {
    path_.push_back({"[\"" + shortKey(key) + "\"]", false});
}

void JsonReader::pushIndex(size_t index) {
    path_.push_back({"[" + std::to_string(index) + "]", false});
}

void JsonReader::pop() {
    if (!path_.empty()) path_.pop_back();
}

bool JsonReader::fail(const std::string& reason) {
    return failAt(path(), reason);
}

// Keeps the first fault only; those reported while the callers back out do not replace it. It
// returns false so that a reader can end with "return fail(...)".
bool JsonReader::failAt(const std::string& place, const std::string& reason) {
    if (error_.empty()) error_ = {file_, place, reason.empty() ? "fault" : reason};
    return false;
}

// The place is left empty because the fault concerns the file as a whole.
bool JsonReader::failFile(const std::string& reason) {
    return failAt("", reason);
}

// Returns false like fail, so that a reader can hand over its error and end in one statement.
bool JsonReader::report(ReadError& out) const {
    out = error_;
    return false;
}

// No kind is converted into another, so 1 is not taken for true. As in the overloads below, `out`
// is written only on success.
bool JsonReader::read(const Json& j, bool& out) {
    if (!j.is_boolean()) return fail("expected true or false, got " + excerpt(j));
    out = j.get<bool>();
    return true;
}

bool JsonReader::read(const Json& j, int& out, long long min, long long max) {
    // Narrows the bounds to int, so that the cast at the end cannot overflow.
    min = std::max<long long>(min, INT_MIN);
    max = std::min<long long>(max, INT_MAX);
    bool fits = false;
    long long v = 0;
    // Numbers written without a sign are stored as unsigned and may exceed long long:
    // 18446744073709551615 converted first would turn into -1 and could pass. They are compared as
    // unsigned, and a bound is cast only when it is not negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        fits = max >= 0 && u <= static_cast<unsigned long long>(max) &&
               (min <= 0 || u >= static_cast<unsigned long long>(min));
        v = fits ? static_cast<long long>(u) : 0;
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
        fits = v >= min && v <= max;
    }
    if (!fits) {
        // With the full range of int, a value of the wrong kind gets the short message. A whole
        // number that is too large still needs the range to explain the refusal.
        if (!j.is_number_integer() && min == INT_MIN && max == INT_MAX)
            return fail("expected a whole number, got " + excerpt(j));
        return fail("expected a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max) + ", got " + excerpt(j));
    }
    out = static_cast<int>(v);
    return true;
}

template <class Real>
bool JsonReader::readReal(const Json& j, Real& out, double min, double max) {
    if (!j.is_number()) return fail("expected a number, got " + excerpt(j));
    const Real v = j.get<Real>();
    // Tested after the conversion to Real: 1e39 becomes infinity as a float and is refused, while
    // a double can hold it. The finite test is needed because NaN passes both comparisons.
    if (!std::isfinite(v) || v < min || v > max)
        return fail("expected a number from " + number(min) + " to " + number(max) + ", got " +
                    excerpt(j));
    out = v;
    return true;
}

bool JsonReader::read(const Json& j, float& out, double min, double max) {
    return readReal(j, out, min, max);
}

bool JsonReader::read(const Json& j, double& out, double min, double max) {
    return readReal(j, out, min, max);
}

bool JsonReader::read(const Json& j, std::string& out) {
    if (!j.is_string()) return fail("expected a text, got " + excerpt(j));
    out = j.get<std::string>();
    return true;
}

bool JsonReader::readFloats(const Json& j, float* out, size_t n, double min, double max) {
    // The length must match exactly; a short list is not filled up and a long one is not cut.
    if (!j.is_array() || j.size() != n)
        return fail("expected a list of " + std::to_string(n) + " numbers, got " + excerpt(j));
    for (size_t i = 0; i < n; ++i) {
        // Puts the index on the path while the number is read, so a bad second number is reported
        // at [1] and not at the list.
        PathScope at(*this, i);
        if (!read(j[i], out[i], min, max)) return false;
    }
    return true;
}

bool JsonReader::read(const Json& j, Vec2& out, double min, double max) {
    // Read into a local array first, so a fault in the second number leaves `out` untouched.
    float f[2];
    if (!readFloats(j, f, 2, min, max)) return false;
    out = Vec2(f[0], f[1]);
    return true;
}

bool JsonReader::read(const Json& j, Vec3& out, double min, double max) {
    float f[3];
    if (!readFloats(j, f, 3, min, max)) return false;
    out = Vec3(f[0], f[1], f[2]);
    return true;
}

bool JsonReader::read(const Json& j, Vec4& out, double min, double max) {
    float f[4];
    if (!readFloats(j, f, 4, min, max)) return false;
    out = Vec4(f[0], f[1], f[2], f[3]);
    return true;
}

bool JsonReader::expectList(const Json& j) {
    // fail returns false, so the one expression both reports the fault and gives the result.
    return j.is_array() || fail("expected a list, got " + excerpt(j));
}

bool JsonReader::expectObject(const Json& j) {
    return j.is_object() || fail("expected an object, got " + excerpt(j));
}

JsonObject::JsonObject(JsonReader& r, const Json& j, std::initializer_list<std::string_view> keys,
                       const char* unknownKey)
    : r_(r), j_(j) {
    // Returning here or at an unknown key skips ok_ = true at the end, after which find gives null
    // for every key.
    if (!r_.expectObject(j)) return;
    // An empty list of keys turns the check off, for objects whose keys are not fixed.
    if (keys.size() > 0)
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys)
                known = known || it.key() == k;
            if (known) continue;
            // A text given by the caller replaces the list of expected keys.
            std::string reason = unknownKey ? unknownKey : "";
            if (!unknownKey) {
                for (std::string_view k : keys)
                    reason += (reason.empty() ? "" : ", ") + std::string(k);
                reason = "unknown key (expected " + reason + ")";
            }
            // The offending key joins the path for this one report, so the error names the key and
            // not just its object.
            PathScope at(r_, it.key());
            r_.fail(reason);
            return;
        }
    ok_ = true;
}

const Json* JsonObject::find(std::string_view key) const {
    if (!ok_) return nullptr;
    const auto it = j_.find(key);
    // An explicit null counts as absent, so a required key set to null is reported as missing.
    return it == j_.end() || it->is_null() ? nullptr : &*it;
}

// Reported at the path of the object that lacks the key. If the object was refused before, that
// earlier fault stays, as failAt keeps the first.
bool JsonObject::missing(std::string_view key) const {
    return r_.fail("missing \"" + std::string(key) + "\"");
}

bool JsonObject::each(std::string_view key, const std::function<bool(const Json&)>& f,
                      Need need) const {
    const Json* v = find(key);
    // An optional list may be absent, but a refused object must still give false, hence ok_ and
    // not true.
    if (!v) return need == Need::Required ? missing(key) : ok_;
    PathScope at(r_, key);
    if (!r_.expectList(*v)) return false;
    for (size_t i = 0; i < v->size(); ++i) {
        PathScope item(r_, i);
        // A false from f ends the loop. Nothing is recorded here, so f has to report its own fault
        // through the reader.
        if (!f((*v)[i])) return false;
    }
    return true;
}

bool JsonObject::entries(std::string_view key,
                         const std::function<bool(const std::string&, const Json&)>& f,
                         Need need) const {
    const Json* v = find(key);
    if (!v) return need == Need::Required ? missing(key) : ok_;
    PathScope at(r_, key);
    if (!r_.expectObject(*v)) return false;
    for (auto it = v->begin(); it != v->end(); ++it) {
        // The keys are data here and are not checked against a list; f receives each one and has
        // to judge it.
        PathScope entry(r_, PathScope::Entry{it.key()});
        if (!f(it.key(), it.value())) return false;
    }
    return true;
}

}  // namespace sl
