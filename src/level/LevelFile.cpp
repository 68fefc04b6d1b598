/*
 * Turns the text of a level file into LevelFile records one line at a time, collecting faults
 * instead of stopping at the first. readLevelFile splits the text and hands each line that is
 * neither blank nor a # comment to readLine, which parses it, finds the one LineKind whose key it
 * has, and calls that kind's reader, or readByFields when the kind has none. Each line gets a
 * JsonReader of its own, so a line adds at most one fault and cannot spoil the reading of the
 * next.
 */
#include "level/LevelFile.h"

#include "level/LineKinds.h"
#include "platform/JsonReader.h"

namespace sl {

namespace {

// A line of a kind read by its fields alone.
bool readByFields(const LineKind& kind, const LineReader& c) {
    const Json& j = c.o.json();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != kind.key && !findField(kind.fields, it.key())) {
            std::string known = kind.key;
            for (const FieldSpec& f : kind.fields)
                known += std::string(", ") + f.name;
            PathScope at(c.r, it.key());
            return c.r.fail("unknown field of " + std::string(kind.what) + " (fields: " + known +
                            ")");
        }
    // Built apart and added to the level only once everything has been read, so a line with a
    // fault leaves no half-filled record.
    LevelFile::Line l;
    l.line = c.line;
    l.key = kind.key;
    if (!c.o.required(kind.key, l.name)) return false;
    {
        PathScope at(c.r, kind.key);
        if (!validName(l.name)) return c.r.fail(kNameRule);
    }
    if (!Fields::read(c.r, c.o, kind.fields, l.fields)) return false;
    c.level.lines.push_back(std::move(l));
    return true;
}

// A reader's fault as a level fault: the place within the line, then the reason.
LevelFault lineFault(int line, const ReadError& e) {
    std::string place = e.place;
    if (place == "(top)") place.clear();
    // A parse fault names "line 1, column C" of the one line it was given.
    if (place.rfind("line 1, ", 0) == 0) place = place.substr(8);
    return {line, place.empty() ? e.reason : place + ": " + e.reason};
}

void readLine(std::string_view text, int line, const Registry& registry, LevelFile& level,
              std::vector<LevelFault>& faults) {
    JsonReader r(level.file);
    Json j;
    if (!parseJson(text, j, r)) return faults.push_back(lineFault(line, r.error()));
    JsonObject o(r, j);
    const LineKind* kind = nullptr;
    if (o) {
        // The search goes on after a match to catch a line with two kinds' keys. A field must
        // therefore never share its name with the key of a kind, or lines using it would be
        // refused here.
        for (const LineKind& k : lineKinds())
            if (o.has(k.key)) {
                if (kind) {
                    r.fail("a line makes one thing, not both a " + std::string(kind->key) +
                           " and a " + k.key);
                    break;
                }
                kind = &k;
            }
        if (!kind && r.ok()) r.fail("a line makes one of: " + lineKindNames());
    }
    if (r.ok()) {
        const LineReader c{r, o, line, registry, level};
        if (kind->read)
            kind->read(c);
        else
            readByFields(*kind, c);
    }
    // The readers' return values are not looked at: only a fault recorded in r is reported, so a
    // reader that returns false without one drops its line silently.
    if (!r.ok()) faults.push_back(lineFault(line, r.error()));
}

}  // namespace

// The first tile of that name in file order, or null. The pointer goes into `tiles` and does not
// survive a later push_back.
const LevelFile::Tile* LevelFile::tile(const std::string& n) const {
    for (const auto& t : tiles)
        if (t.name == n) return &t;
    return nullptr;
}

const LevelFile::Checkpoint* LevelFile::checkpoint(const std::string& n) const {
    for (const auto& c : checkpoints)
        if (c.name == n) return &c;
    return nullptr;
}

std::vector<const LevelFile::Line*> LevelFile::linesOf(std::string_view key) const {
    std::vector<const Line*> out;
    for (const auto& l : lines)
        if (l.key == key) out.push_back(&l);
    return out;
}

void readLevelFile(const std::string& text, const std::string& file, const Registry& registry,
                   LevelFile& out, std::vector<LevelFault>& faults) {
    out = LevelFile();
    out.file = file;
    int line = 0;
    bool first = true;
    size_t start = 0;
    // With <=, text ending in a newline gives one last empty line, which is skipped: "ab\n" has
    // size 3, so the second round starts at 3 and sets start to 4.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view l(text.data() + start, end - start);
        ++line;
        start = end + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        const size_t word = l.find_first_not_of(" \t");
        if (word == std::string_view::npos || l[word] == '#') continue;
        // Lets the level-line fault below be added only if the first line was itself read without
        // one.
        const size_t before = faults.size();
        readLine(l.substr(word), line, registry, out, faults);
        if (first && faults.size() == before && out.levelLine != line)
            faults.push_back({line, "the first line is the level line, {\"level\": NAME}"});
        first = false;
    }
    if (first) faults.push_back({0, "no lines; a level starts with {\"level\": NAME}"});
}

std::string describe(const LevelFile& level, const LevelFault& fault) {
    if (fault.line <= 0) return level.file + ": " + fault.reason;
    return level.file + ":" + std::to_string(fault.line) + ": " + fault.reason;
}

}  // namespace sl
