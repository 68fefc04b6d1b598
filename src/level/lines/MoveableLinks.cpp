// What moves with a moveable besides its tiles: a link line re-wires a tile's link when the
// moveable arrives home, sets off or arrives elsewhere; a drive line makes a pad send it one
// position on a press and back on a release, in the order of the drive lines, each after its
// delay. Both only add to the objects of other lines (Moveables.cpp and the pads).
#include "level/LineKinds.h"

namespace sl {

namespace {

using T = FieldType;

bool isMoveable(const LevelFile& level, const std::string& name) {
    for (const char* key : {"slider", "spinner", "lift"})
        for (const LevelFile::Line* l : level.linesOf(key))
            if (l->name == name) return true;
    return false;
}

void checkLink(const LineCheck& c) {
    const std::string m = c.line.fields.text("moveable");
    if (!isMoveable(c.level, m))
        c.fault("moveable: \"" + m + "\" is not a slider, spinner or lift");
}

void checkDrive(const LineCheck& c) {
    checkLink(c);
    const std::string b = c.line.fields.text("pad");
    for (const auto& button : c.level.buttons)
        if (button.name == b) return;
    c.fault("pad: \"" + b + "\" is not a button");
}

}  // namespace

LineKind linkLines() {
    return {"link",
            "a link",
            {{"moveable", T::Name, nullptr, true},
             {"when", T::Choice, nullptr, true, 0, 0, {"home", "moving", "away"}},
             {"on", T::Tile, nullptr, true},
             {"to", T::Tile},
             {"active", T::Bool, true},
             {"offMesh", T::Bool, false}},
            nullptr,
            checkLink,
            nullptr};
}

LineKind driveLines() {
    return {"drive",
            "a drive",
            {{"pad", T::Name, nullptr, true},
             {"moveable", T::Name, nullptr, true},
             {"forward", T::Bool, true},
             {"delay", T::Number, 0, false, 0, 60},
             {"offDelay", T::Number, 0, false, 0, 60},
             {"offset", T::Integer, 0, false, -15, 15}},
            nullptr,
            checkDrive,
            nullptr};
}

}  // namespace sl
