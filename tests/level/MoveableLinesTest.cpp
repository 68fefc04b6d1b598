// The moveables' lines are checked against each other: targets and starts, partners that name
// each other, tiles on one moveable only, and links and drives that name a moveable and a pad.
#include <gtest/gtest.h>

#include "level/LevelSource.h"
#include "support/TestWorld.h"

namespace sl::test {

namespace {

// Appends moveable, link and drive lines to a small shared level and looks at the faults
// checkLevelText returns for the joined text. Tests hand their lines to faultsOf, which checks
// them in a fresh world, so nothing carries over between cases. This base supplies what those
// lines refer to, chiefly the tiles m1 and m2 and the button Pad. One test expects no fault, the
// other a given reason on a given added line.
const char* const base =
    R"({"level": "Tiny"}
{"tile": "s1", "at": [0, 0, 0]}
{"tile": "s2", "at": [1, 0, 0]}
{"tile": "s3", "at": [2, 0, 0]}
{"tile": "m1", "at": [0, 0, 2], "column": false}
{"tile": "m2", "at": [1, 0, 2], "column": false}
{"tile": "d1", "kind": "doorButton", "at": [0, 0, 1]}
{"tile": "d2", "kind": "doorButton", "at": [1, 0, 1]}
{"tile": "d3", "kind": "doorButton", "at": [2, 0, 1]}
{"button": "Pad", "on": "s2", "stage": "Start"}
{"checkpoint": "Start", "start": ["s1", "s2", "s3"], "first": 1}
{"checkpoint": "Exit", "mode": "exitDoor", "shared": ["d1", "d2", "d3"]}
{"camera": "K1", "center": [1, 0, 1], "eye": [1, 10, -5]}
{"camera": "K2", "center": [1, 0, 1], "eye": [1, 10, -5]}
{"camera": "K3", "center": [1, 0, 1], "eye": [1, 10, -5]}
)";
constexpr int baseLines = 15;

std::vector<LevelFault> faultsOf(const std::vector<std::string>& added) {
    std::string text = base;
    for (const std::string& l : added)
        text += l + "\n";
    TestWorld tw;
    LevelFile level;
    std::vector<LevelFault> faults;
    checkLevelText(text, "Tiny.level", "Tiny", tw.world(), level, faults);
    return faults;
}

// The two lifts name each other and carry different tiles, so they pass as a pair, while liftA
// alone has a missing partner.
const char* const liftA =
    R"({"lift": "A", "tiles": ["m1"], "partner": "B", "targets": [[0, 1, 2], [0, 0, 2], [0, -1, 2]]})";
const char* const liftB =
    R"({"lift": "B", "tiles": ["m2"], "partner": "A", "targets": [[1, 1, 2], [1, 0, 2], [1, -1, 2]]})";
const char* const slider = R"({"slider": "S", "tiles": ["m1"], "targets": [[0, 0, 2], [0, 0, 3]]})";

}  // namespace

// liftA names B one line before B appears, so a partner may stand later in the text.
TEST(MoveableLines, ACleanSetOfMoveablesHasNoFault) {
    const auto faults =
        faultsOf({liftA, liftB, R"({"link": "L", "moveable": "A", "when": "away", "on": "m1"})",
                  R"({"drive": "D", "pad": "Pad", "moveable": "A"})"});
    for (const LevelFault& f : faults)
        ADD_FAILURE() << f.line << ": " << f.reason;
}

TEST(MoveableLines, FindEachFaultOnItsLine) {
    struct Case {
        std::vector<std::string> added;
        int line;  // of the added lines, 1-based
        const char* says;
    };
    // In the fourth case B names S instead of A, and the fault is expected on A's line, 16, not on
    // B's. In the fifth, m1 is carried twice and the later line, 17, takes the fault.
    const Case cases[] = {
        {{R"({"slider": "S", "tiles": ["m1"], "targets": [[0, 0, 2]]})"}, 1, "2 or more target"},
        {{R"({"slider": "S", "tiles": ["m1"], "targets": [[0, 0, 2], [0, 0, 3]], "start": 2})"},
         1,
         "start: the first target"},
        {{liftA}, 1, "partner: nothing is named \"B\""},
        {{liftA, slider,
          R"({"lift": "B", "tiles": ["m2"], "partner": "S", "targets": [[1, 1, 2], [1, 0, 2], [1, -1, 2]]})"},
         1,
         "has \"S\" as its partner"},
        {{slider, R"({"spinner": "P", "tiles": ["m1"], "at": [0, 0, 3]})"},
         2,
         "\"m1\" rides on \"S\" already"},
        {{R"({"spinner": "P", "tiles": ["m1"], "at": [0, 0, 3], "upright": ["m2"]})"},
         1,
         "upright: \"m2\" is not one of"},
        {{slider, R"({"link": "L", "moveable": "Pad", "when": "home", "on": "m1"})"},
         2,
         "\"Pad\" is not a slider, spinner or lift"},
        {{slider, R"({"drive": "D", "pad": "S", "moveable": "S"})"},
         2,
         "pad: \"S\" is not a button"},
    };
    for (const Case& c : cases) {
        const auto faults = faultsOf(c.added);
        bool found = false;
        std::string all;
        // One match is enough, so further faults do not fail a case. They are gathered to show on
        // failure what was reported instead.
        for (const LevelFault& f : faults) {
            all += "\n  " + std::to_string(f.line) + ": " + f.reason;
            found = found ||
                    (f.line == baseLines + c.line && f.reason.find(c.says) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.says << all;
    }
}

}  // namespace sl::test
