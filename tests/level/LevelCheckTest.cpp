// The level checker finds each fault a designer can make, on the line where it was made: a table
// of small levels, each the clean level below with one fault put in.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "level/LevelSource.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {

// The trailing numbers are the 1-based line numbers that the cases below use as keys and expect in
// faults. Inserting or removing a line here shifts them all, including the 18 of the first added
// line. The tiles fill x 0 to 2 and z 0 to 2 at height 0, so a case that wants a free place goes
// outside that square, often to [5, 0, 5]. Four cameras serve three checkpoints, because the
// checker wants one more camera position than there are checkpoints.
const char* const cleanLevel[] = {
    R"({"level": "Tiny"})",                                                         // 1
    R"({"tile": "s1", "at": [0, 0, 0]})",                                           // 2
    R"({"tile": "s2", "at": [1, 0, 0]})",                                           // 3
    R"({"tile": "s3", "at": [2, 0, 0]})",                                           // 4
    R"({"tile": "r1", "kind": "runeButton", "at": [0, 0, 1]})",                     // 5
    R"({"tile": "r2", "kind": "runeButton", "at": [1, 0, 1]})",                     // 6
    R"({"tile": "r3", "kind": "runeButton", "at": [2, 0, 1]})",                     // 7
    R"({"tile": "d1", "kind": "doorButton", "at": [0, 0, 2]})",                     // 8
    R"({"tile": "d2", "kind": "doorButton", "at": [1, 0, 2]})",                     // 9
    R"({"tile": "d3", "kind": "doorButton", "at": [2, 0, 2]})",                     // 10
    R"({"checkpoint": "Start", "start": ["s1", "s2", "s3"], "first": 1})",          // 11
    R"({"checkpoint": "Runes", "mode": "runes", "start": ["r1", "r2", "r3"]})",     // 12
    R"({"checkpoint": "Exit", "mode": "exitDoor", "shared": ["d1", "d2", "d3"]})",  // 13
    R"({"camera": "A", "center": [1, 0, 1], "eye": [1, 10, -5]})",                  // 14
    R"({"camera": "B", "center": [1, 0, 1], "eye": [1, 10, -5]})",                  // 15
    R"({"camera": "C", "center": [1, 0, 1], "eye": [1, 10, -5]})",                  // 16
    R"({"camera": "D", "center": [1, 0, 1], "eye": [1, 10, -5]})",                  // 17
};
// Counted from the array, 17 at present. Added lines therefore start at 18, a number the cases
// write out by hand.
constexpr int cleanLines = static_cast<int>(std::size(cleanLevel));

// The clean level with some lines replaced (by number) and others added after it.
std::string levelWith(const std::map<int, std::string>& replaced,
                      const std::vector<std::string>& added = {}) {
    // Builds the text line by line in a fixed order: the clean lines first, with replacements in
    // their own places, then the added ones. A replacement never changes the numbering of the
    // lines after it.
    std::ostringstream out;
    for (int i = 0; i < cleanLines; ++i) {
        // The array counts from 0 and the map from 1, so key 3 replaces cleanLevel[2], the tile
        // s2. A key outside 1 to 17 is never looked up and has no effect.
        const auto it = replaced.find(i + 1);
        out << (it == replaced.end() ? cleanLevel[i] : it->second) << "\n";
    }
    for (const std::string& line : added)
        out << line << "\n";
    return out.str();
}

// Runs the checker on text held in memory and hands back only the faults; the level it read is
// dropped. Faults are returned rather than asserted here, so that the callers can add the name of
// their case to a failure.
std::vector<LevelFault> faultsOf(const std::string& text) {
    // A fresh world for each text, so that nothing from one case can reach the next.
    TestWorld tw;
    LevelFile level;
    std::vector<LevelFault> faults;
    checkLevelText(text, "Tiny.level", "Tiny", tw.world(), level, faults);
    return faults;
}

// Used only in failure messages. It lists every fault with its line, so a case that yields two
// faults shows at once which one was not planned.
std::string listed(const std::vector<LevelFault>& faults) {
    std::string out;
    // Each entry begins with a line break, which sets the list apart from the case name printed
    // before it. With no faults the result is an empty string.
    for (const LevelFault& f : faults)
        out += "\n  " + std::to_string(f.line) + ": " + f.reason;
    return out;
}

}  // namespace

TEST(LevelCheck, TheCleanLevelHasNoFault) {
    // The base of the table below: each case expects exactly one fault, so a fault in the clean
    // level itself would upset the cases there. When both tests fail, start with this one.
    const auto faults = faultsOf(levelWith({}));
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST(LevelCheck, FindsEachFaultOnItsLine) {
    // One row is one broken level and the single fault it must give. A new row has to break one
    // rule only, which can take more than one changed line. The row with r3 out of reach also
    // moves d3 next to it, so that the walk from r3 to d3 does not become a second fault.
    struct Case {
        // A label for failure messages only; the checker never sees it.
        const char* fault;
        std::map<int, std::string> replaced;
        std::vector<std::string> added;
        int line;
        const char* says;
    };
    // The rows go from faults within a single line to faults between lines, such as names, places,
    // links and reach. Some positions are chosen for what they imply: the unturned portal at [0,
    // 0, -1] is reported at [0, 0, 0], because its tile lies one step forward in z, where s1
    // already stands.
    const Case cases[] = {
        {"not JSON", {{3, R"({"tile": "s2", "at": [1, 0, 0])"}}, {}, 3, "not valid JSON"},
        {"no known key", {}, {R"({"bridge": "b1"})"}, 18, "a line makes one of: level, palette"},
        {"two keys",
         {},
         {R"({"tile": "t", "wall": "w", "at": [5, 0, 5]})"},
         18,
         "not both a tile and a wall"},
        {"unknown field",
         {{3, R"({"tile": "s2", "at": [1, 0, 0], "colour": "red"})"}},
         {},
         3,
         "colour: unknown field of a plain tile"},
        {"unknown kind",
         {{3, R"({"tile": "s2", "kind": "trampoline", "at": [1, 0, 0]})"}},
         {},
         3,
         "unknown kind \"trampoline\""},
        {"another kind's field",
         {{3, R"({"tile": "s2", "at": [1, 0, 0], "top": "s1"})"}},
         {},
         3,
         "top: unknown field of a plain tile"},
        {"a value of the wrong type", {{3, R"({"tile": "s2", "at": [1, 0]})"}}, {}, 3, "at"},
        {"a turn off the grid",
         {{3, R"({"tile": "s2", "at": [1, 0, 0], "turn": 45})"}},
         {},
         3,
         "a turn is 0, 90, 180 or 270"},
        {"an unknown surface",
         {{3, R"({"tile": "s2", "at": [1, 0, 0], "surface": "Ice"})"}},
         {},
         3,
         "unknown surface \"Ice\""},
        {"an unknown message type",
         {},
         {R"({"message": "M", "type": "Shout", "player": 1, "key": "K"})"},
         18,
         "unknown message type \"Shout\""},
        {"messages of a stage that never starts",
         {{13, R"({"checkpoint": "Exit", "mode": "exitDoor", "shared": ["d1", "d2", "d3"],)"
               R"( "messages": ["M"]})"}},
         {R"({"message": "M", "type": "Hint"})"},
         13,
         "messages: no stage starts at the last checkpoint"},
        {"the first line is no level",
         {{1, R"({"tile": "x", "at": [9, 0, 9]})"}},
         {R"({"level": "Tiny"})"},
         1,
         "the first line is the level line"},
        {"the level misnamed", {{1, R"({"level": "Other"})"}}, {}, 1, "loaded as \"Tiny\""},
        {"an unknown name",
         {{11, R"({"checkpoint": "Start", "start": ["s1", "s2", "s9"]})"}},
         {},
         11,
         "start: no tile named \"s9\""},
        {"a name made twice",
         {},
         {R"({"tile": "s1", "at": [5, 0, 5]})"},
         18,
         "\"s1\" is already the name of a line (line 2)"},
        {"a name every level has",
         {},
         {R"({"tile": "Pathfinder", "at": [5, 0, 5]})"},
         18,
         "the name of an object every level has"},
        {"two tiles in one place",
         {},
         {R"({"tile": "x", "at": [1, 0, 0]})"},
         18,
         "two tiles at [1, 0, 0]: this one and \"s2\" (line 3)"},
        {"a portal on a tile",
         {},
         {R"({"tile": "p", "kind": "portal", "at": [0, 0, -1], "to": "q"})",
          R"({"tile": "q", "kind": "portal", "at": [5, 0, 5], "to": "p"})"},
         18,
         "two tiles at [0, 0, 0]"},
        {"a column too high",
         {},
         {R"({"tile": "x", "at": [5, 3, 5]})"},
         18,
         "no stone column reaches height 3"},
        {"a link to a tile that does not exist",
         {},
         {R"({"tile": "f", "kind": "ladderFoot", "at": [5, 0, 5], "top": "nowhere"})"},
         18,
         "top: no tile named \"nowhere\""},
        {"a ladder to a plain tile",
         {},
         {R"({"tile": "f", "kind": "ladderFoot", "at": [5, 0, 5], "top": "g"})",
          R"({"tile": "g", "at": [5, 1, 6]})"},
         18,
         "its top \"g\" is a plain tile, not a ladderTop"},
        {"a ladder too tall",
         {},
         {R"({"tile": "f", "kind": "ladderFoot", "at": [5, 0, 5], "top": "g"})",
          R"({"tile": "g", "kind": "ladderTop", "at": [5, 3, 6], "column": false})"},
         18,
         "not 1 or 2 up and one step away"},
        {"a ladder top without its foot",
         {},
         {R"({"tile": "g", "kind": "ladderTop", "at": [5, 1, 6]})"},
         18,
         "no ladderFoot names this ladder top"},
        {"a one-way portal",
         {},
         {R"({"tile": "p", "kind": "portal", "at": [5, 0, 5], "to": "q"})",
          R"({"tile": "q", "kind": "portal", "at": [7, 0, 5], "to": "u"})",
          R"({"tile": "u", "kind": "portal", "at": [9, 0, 5], "to": "q"})"},
         18,
         "its pair \"q\" leads to \"u\", not back here"},
        {"a bridge off its ends",
         {},
         {R"({"tile": "b", "kind": "collapseBridge", "at": [5, 0, 5], "from": "s3", "to": "x"})",
          R"({"tile": "x", "at": [6, 0, 5]})"},
         18,
         "its end \"s3\" is not a neighbour at its height"},
        {"a wall between strangers",
         {},
         {R"({"wall": "w", "between": ["s1", "s3"]})"},
         18,
         "not between \"s1\" and \"s3\""},
        {"a field a wall does not take",
         {},
         {R"({"wall": "w", "between": ["s1", "s2"], "height": 2})"},
         18,
         "height: unknown field of a wall"},
        {"a wall neither between tiles nor a box",
         {},
         {R"({"wall": "w", "at": [5, 0, 5]})"},
         18,
         "a wall stands \"between\" two tiles, or is a box"},
        {"a wall to a tile that is not there",
         {},
         {R"({"wall": "w", "between": ["s1", "s9"]})"},
         18,
         "between: no tile named \"s9\""},
        {"a prop from outside the content",
         {},
         {R"({"prop": "p", "prefab": "../../outside/evil"})"},
         18,
         "a prefab's name stays inside content/prefabs"},
        {"a prop turned off the grid",
         {},
         {R"({"prop": "p", "prefab": "tiles/Plain", "at": [9, 0, 9], "turn": 45})"},
         18,
         "turn: a turn is 0, 90, 180 or 270"},
        {"a tile kind's own field out of range",
         {},
         {R"({"tile": "l", "kind": "laserBridge", "at": [5, 0, 5], "owner": 4, "stage": "Start"})"},
         18,
         "owner"},
        {"a tile kind's own field naming no checkpoint",
         {},
         {R"({"tile": "l", "kind": "lever", "at": [5, 0, 5], "stage": "Middle"})"},
         18,
         "stage: no checkpoint named \"Middle\""},
        {"two buttons on a tile",
         {},
         {R"({"button": "b1", "on": "s1", "stage": "Start"})",
          R"({"button": "b2", "on": "s1", "stage": "Start"})"},
         19,
         "a second button on \"s1\" (line 18)"},
        {"a checkpoint short of a character",
         {{11, R"({"checkpoint": "Start", "start": ["s1", "s2"]})"}},
         {},
         11,
         "a start tile for each of characters 1, 2 and 3"},
        {"a later checkpoint without its buttons",
         {{7, R"({"tile": "r3", "at": [2, 0, 1]})"}},
         {},
         12,
         "\"r3\" carries no button"},
        {"the door not last",
         {{12, cleanLevel[12]}, {13, cleanLevel[11]}},
         {},
         12,
         "the exit door checkpoint is not the last checkpoint"},
        {"no door",
         {{13, R"({"checkpoint": "Exit", "start": ["d1", "d2", "d3"]})"}},
         {},
         13,
         "no exit door checkpoint"},
        {"too few camera positions",
         {{17, "# no fourth position"}},
         {},
         16,
         "3 camera positions; 3 checkpoints need 4"},
        {"a piece outside any door",
         {},
         {R"({"piece": "p", "in": "Gate", "cell": [0, 0]})"},
         18,
         "the piece is outside any door"},
        {"a piece outside its door's grid",
         {},
         {R"({"door": "Door", "at": [1, 0, 4], "size": [2, 2], "stage": "Exit"})",
          R"({"piece": "p", "in": "Door", "cell": [2, 0]})"},
         19,
         "[2, 0] is outside the door's grid of 2 columns and 2 rows"},
        {"a power stone without a chamber of its own",
         {},
         {R"({"door": "Door", "at": [1, 0, 4], "size": [2, 2], "stage": "Exit"})",
          R"({"piece": "p", "in": "Door", "cell": [0, 0], "power": 2, "chamber": 4})"},
         19,
         "a power stone's own chamber is 1, 2 or 3, not 4"},
        {"a piece of no shape the door has",
         {},
         {R"({"door": "Door", "at": [1, 0, 4], "size": [2, 2], "stage": "Exit"})",
          R"({"piece": "p", "in": "Door", "cell": [0, 0], "shape": "Cross"})"},
         19,
         "shape: unknown shape \"Cross\" (Empty, Straight, Corner, EndCap, T)"},
        {"a start tile out of reach",
         {{7, R"({"tile": "r3", "kind": "runeButton", "at": [10, 0, 1]})"},
          {10, R"({"tile": "d3", "kind": "doorButton", "at": [10, 0, 0]})"}},
         {},
         12,
         "character 3 cannot reach \"r3\" from \"s3\" (line 11)"},
        {"controls naming a tile that is not a lever",
         {},
         {R"({"prop": "Lamp", "prefab": "mechanisms/Lamp"})",
          R"({"controls": "c", "lever": "s1", "objects": ["Lamp"]})"},
         19,
         "\"s1\" is a plain tile, not a lever"},
        {"controls opening a tile without a link",
         {},
         {R"({"controls": "c", "links": ["s2"]})"},
         18,
         "\"s2\" is a plain tile, not a ladder's end"},
        {"controls switching nothing", {}, {R"({"controls": "c"})"}, 18, "it switches nothing"},
        {"an event switching what is not a controls line",
         {{3, R"({"tile": "s2", "at": [1, 0, 0]})"}},
         {R"({"button": "P", "on": "s2", "stage": "Runes"})",
          R"({"event": "E", "pads": ["P"], "stage": "Runes"})",
          R"({"action": "Act", "of": "E", "do": "switch", "target": "P"})"},
         20,
         "a switch names a controls line"},
        {"a breakable's collectable out of range",
         {},
         {R"({"breakable": "Pot", "at": [0, 0, -1], "collectable": -1})"},
         18,
         "collectable"},
    };
    // All rows run inside one test, so the case name goes into every message; without it a failure
    // would not tell which row it came from.
    for (const Case& c : cases) {
        const auto faults = faultsOf(levelWith(c.replaced, c.added));
        // This must be an ASSERT, because the next two checks read faults[0], which does not exist
        // when the list is empty. It also ends the test at the first row with a wrong count, so
        // the rows after it are not tried until that one is settled. Asking for exactly one fault
        // also catches a checker that reports the same mistake twice or lets it set off others.
        ASSERT_EQ(faults.size(), 1u) << c.fault << listed(faults);
        // The line and the reason are checked separately with EXPECT, so one run shows both when
        // both are off, and the loop goes on to the next row.
        EXPECT_EQ(faults[0].line, c.line) << c.fault << listed(faults);
        // find returns npos when the text is absent, so any other result means the reason contains
        // it, at whatever position.
        EXPECT_NE(faults[0].reason.find(c.says), std::string::npos) << c.fault << listed(faults);
    }
}

}  // namespace sl::test
