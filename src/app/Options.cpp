// Command line parsing.
#include "app/Options.h"

#include <cstdlib>

namespace sl {

namespace {
// Both limits are inclusive and apply to width and height separately; usage() repeats them by
// hand.
constexpr long minimumSize = 16;
constexpr long maximumSize = 8192;  // larger frames would not fit a frame buffer or memory

// Accepts base 10 text that is a number to its last character, so "12px" fails. The empty string
// is refused first because strtol would stop at its terminating zero and pass the end check with a
// result of 0. On failure out may already have been overwritten.
bool toInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}
// Follows the same full-match rule as toInt, with exponents allowed: "1e-2" reads as 0.01.
bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

// parseOptions does not read this text, so a new option needs both a line here and a branch there.
// The commands at the top, such as soak, are no options to that parser, which would answer
// "unknown option soak".
std::string usage() {
    return "usage: stonelight [options]\n"
           "       stonelight check-level NAME|FILE... | path-query BOARD.json\n"
           "       stonelight save-dump FILE | save-write DUMP OUT\n"
           "       stonelight soak --scene NAME --seconds N --seed S [--out FILE]\n"
           "  --headless            run without a window at a fixed time step\n"
           "  --scene NAME          scene or level to start in (default: the title screen)\n"
           "  --level W L           start in level L of world W\n"
           "  --checkpoint C        start that level at checkpoint C\n"
           "  --data-dir DIR        persistent data folder (saves)\n"
           "  --config-dir DIR      settings folder\n"
           "  --content DIR         content folder\n"
           "  --seed N              seed of the shared random generator\n"
           "  --dt SECONDS          fixed time step of the headless runner (default 1/60)\n"
           "  --frames N            headless: run N frames\n"
           "  --script FILE         headless: run a script of inputs\n"
           "  --events FILE         headless: write the event stream there (default stdout)\n"
           "  --screenshot FILE     headless: render the last frame to a PNG file\n"
           "  --audio-out FILE      headless: mix the sound to a WAV file\n"
           "  --record FILE         write what the player does as a headless script\n"
           "  --size W H            screen size in pixels, 16 to 8192 each (default: a\n"
           "                        portrait window that fits the screen)\n"
           "  --fps                 show the frame-time overlay\n"
           "  --fullscreen          start in fullscreen\n";
}

// Reads the arguments from left to right, storing values as it goes, and stops at the first
// problem. On an error o therefore keeps what came before it, and a repeated option takes its last
// value.
std::string parseOptions(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument and moves i past it, so the loop does not read it as an
        // option. Its content is not looked at, which lets "--seed -1" reach the range check and
        // get that option's own message.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto number = [&](long& out) -> bool {
            std::string s;
            return value(s) && toInt(s, out);
        };
        long n = 0, m = 0;
        std::string s;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fps")
            o.frameTimeOverlay = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return "--scene needs a name";
        } else if (a == "--level") {
            // The left-to-right evaluation of || matters here: the first number read is the world,
            // the second the level.
            if (!number(n) || !number(m) || n < 1 || m < 1)
                return "--level needs a world and a level from 1";
            o.world = static_cast<int>(n);
            o.level = static_cast<int>(m);
        } else if (a == "--checkpoint") {
            // The default of -1 marks a checkpoint that was not given, so 0 is a real one.
            if (!number(n) || n < 0) return "--checkpoint needs a number from 0";
            o.checkpoint = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--config-dir") {
            if (!value(o.configDir)) return "--config-dir needs a folder";
        } else if (a == "--content") {
            if (!value(o.contentDir)) return "--content needs a folder";
        } else if (a == "--seed") {
            // The sign is tested before the cast, which would turn -1 into 18446744073709551615.
            if (!number(n) || n < 0) return "--seed needs a whole number from 0";
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--dt") {
            if (!value(s) || !toFloat(s, o.dt) || o.dt <= 0 || o.dt > 1)
                return "--dt needs seconds in (0, 1]";
        } else if (a == "--frames") {
            if (!number(o.frames) || o.frames < 0) return "--frames needs a count";
        } else if (a == "--script") {
            if (!value(o.script)) return "--script needs a file";
        } else if (a == "--events") {
            if (!value(o.events)) return "--events needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot needs a file";
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return "--audio-out needs a file";
        } else if (a == "--record") {
            if (!value(o.record)) return "--record needs a file";
        } else if (a == "--size") {
            if (!number(n) || !number(m)) return "--size needs a width and a height in pixels";
            // Neither size is stored until both have passed, so a bad height leaves the old width
            // in place.
            if (n < minimumSize || m < minimumSize || n > maximumSize || m > maximumSize)
                return "--size: width and height must each be " + std::to_string(minimumSize) +
                       " to " + std::to_string(maximumSize) + " pixels";
            o.width = static_cast<int>(n);
            o.height = static_cast<int>(m);
            o.sizeGiven = true;
        } else if (a == "--help" || a == "-h") {
            // Not an error text but a marker that the caller has to tell apart from one.
            return "help";
        } else {
            return "unknown option " + a;
        }
    }
    return "";
}

}  // namespace sl
