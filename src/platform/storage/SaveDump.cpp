// The save graph's canonical text dump and its strict parser (only the exact form the dump
// writes is taken back, so dump -> parse -> dump is the identity). Plain C++.
#include "platform/storage/SaveDump.h"

#include <climits>
#include <vector>

namespace sl {

// Turns a save graph into lines of text and back. dumpSave() walks worlds and levels in list order
// and writes each entry's index; parseSaveDump() splits the text into lines and words, demands the
// indices in the same running order and fills a local graph that reaches the caller only on
// success. Null entries keep a line of their own, so indices match list positions: a world holding
// a complete level at checkpoint 3 with flags 1 and 0, then a null level, gives "world 0 2", "0 0
// 1 3 10", "0 1 null".
std::string dumpSave(const SavedData& data) {
    std::string out = "last " + std::to_string(data.LastWorldOpened) + " " +
                      std::to_string(data.LastLevelOpened) + "\n";
    for (size_t w = 0; w < data.WorldList.size(); ++w) {
        if (!data.WorldList[w]) {
            out += "world " + std::to_string(w) + " null\n";
            continue;
        }
        const auto& levels = data.WorldList[w]->LevelList;
        out += "world " + std::to_string(w) + " " + std::to_string(levels.size()) + "\n";
        for (size_t l = 0; l < levels.size(); ++l) {
            out += std::to_string(w) + " " + std::to_string(l) + " ";
            if (!levels[l]) {
                out += "null\n";
                continue;
            }
            const SavedLevelData& level = *levels[l];
            out += std::string(level.complete ? "1" : "0") + " " +
                   std::to_string(level.checkpointReached) + " ";
            // A null list and an empty one are different values, so each has its own mark;
            // otherwise the digits follow without separators, and true, false, true gives "101".
            if (!level.collectablesFound) {
                out += "null";
            } else if (level.collectablesFound->empty()) {
                out += "-";
            } else {
                for (bool f : *level.collectablesFound)
                    out += f ? '1' : '0';
            }
            out += "\n";
        }
    }
    return out;
}

namespace {

// Plain decimal as the dump writes it: no sign but '-', no leading zeros, no "-0".
bool parseInt(std::string_view s, long long low, long long high, long long& out) {
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) i = 1;
    // Turns away an empty word and a lone "-". Ten digits cover every int and keep the sum well
    // inside long long, so the range can wait until after the loop.
    if (i >= s.size() || s.size() - i > 10) return false;
    // Refuses "007", "-05" and "-0", but lets a plain "0" through.
    if (s[i] == '0' && (s.size() - i > 1 || negative)) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    if (negative) v = -v;
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// Cuts at every single space, so "a  b" with two spaces gives three words, the middle one empty.
// The views point into the caller's text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

bool parseSaveDump(std::string_view text, SavedData& out, std::string& error) {
    // Also guarantees at least one entry in lines, which lines[0] below relies on.
    if (text.empty() || text.back() != '\n') {
        error = "the dump must end with a line end";
        return false;
    }
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }

    SavedData data;
    size_t at = 0;
    // Reads the cursor by reference, so the message names the line being parsed at the time of the
    // call, counted from 1.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(at + 1) + ": " + why;
        return false;
    };
    long long a = 0, b = 0;
    {
        const auto w = words(lines[0]);
        if (w.size() != 3 || w[0] != "last" || !parseInt(w[1], INT_MIN, INT_MAX, a) ||
            !parseInt(w[2], INT_MIN, INT_MAX, b))
            return fail("expected \"last <world> <level>\"");
        data.LastWorldOpened = static_cast<int>(a);
        data.LastLevelOpened = static_cast<int>(b);
    }
    ++at;
    while (at < lines.size()) {
        const auto w = words(lines[at]);
        const long long worldIndex = static_cast<long long>(data.WorldList.size());
        long long count = 0;
        const bool null = w.size() == 3 && w[2] == "null";
        // The index must equal the number of worlds read so far, so a gap, a repeat or a swapped
        // pair fails.
        if (w.size() != 3 || w[0] != "world" || !parseInt(w[1], 0, INT_MAX, a) || a != worldIndex ||
            (!null && !parseInt(w[2], 0, INT_MAX, count)))
            return fail("expected \"world " + std::to_string(worldIndex) +
                        " <levelCount>\" or \"world " + std::to_string(worldIndex) + " null\"");
        if (null) {
            data.WorldList.emplace_back();
            ++at;
            continue;
        }
        // Lets the level loop read lines[at] without a bounds test: with 5 lines and at = 1, at
        // most 3 levels fit. Tested before the cursor moves, so the error names the world's line.
        if (static_cast<size_t>(count) > lines.size() - at - 1)
            return fail("fewer level lines than the world's count");
        ++at;
        // The reference stays valid because WorldList does not grow until this world's levels are
        // done.
        SavedWorldData& world = data.WorldList.emplace_back().emplace();
        for (long long l = 0; l < count; ++l, ++at) {
            const auto f = words(lines[at]);
            // The null form has three words instead of five, so it is tried first; continue still
            // advances both l and at.
            if (f.size() == 3 && parseInt(f[0], 0, INT_MAX, a) && a == worldIndex &&
                parseInt(f[1], 0, INT_MAX, b) && b == l && f[2] == "null") {
                world.LevelList.emplace_back();
                continue;
            }
            long long cp = 0;
            if (f.size() != 5 || !parseInt(f[0], 0, INT_MAX, a) || a != worldIndex ||
                !parseInt(f[1], 0, INT_MAX, b) || b != l || (f[2] != "0" && f[2] != "1") ||
                !parseInt(f[3], INT_MIN, INT_MAX, cp))
                return fail("expected \"" + std::to_string(worldIndex) + " " + std::to_string(l) +
                            " <complete> <checkpointReached> <flags>\" or \"" +
                            std::to_string(worldIndex) + " " + std::to_string(l) + " null\"");
            SavedLevelData level;
            level.complete = f[2] == "1";
            level.checkpointReached = static_cast<int>(cp);
            if (f[4] == "null") {
                // A new level starts with an empty list, not a null one, so null needs the reset
                // while "-" leaves the default alone.
                level.collectablesFound.reset();
            } else if (f[4] != "-") {
                std::vector<bool> flags;
                for (char c : f[4]) {
                    if (c != '0' && c != '1') return fail("flags are 0 and 1, \"-\" or \"null\"");
                    flags.push_back(c == '1');
                }
                level.collectablesFound = std::move(flags);
            }
            world.LevelList.push_back(std::move(level));
        }
    }
    out = std::move(data);
    return true;
}

}  // namespace sl
