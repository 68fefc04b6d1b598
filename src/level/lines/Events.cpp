// Multi-button events: an event fires once when all its pads are pressed together, then runs
// its action lines one after another, each after its wait. Firing locks the pads and clears
// the stage's undo history.
#include <algorithm>

#include "level/LineKinds.h"

namespace sl {

namespace {

using Doc = nlohmann::json;
using T = FieldType;

// An event needs at least one pad, each pad must be a button of the level, and no pad may serve
// two events. Faults do not stop the check, so one pass reports them all.
void checkEvent(const LineCheck& c) {
    const std::vector<std::string> pads = c.line.fields.names("pads");
    if (pads.empty()) c.fault("pads: an event needs at least one pad");
    for (const std::string& p : pads) {
        bool button = false;
        for (const auto& b : c.level.buttons)
            button = button || b.name == p;
        if (!button) c.fault("pads: \"" + p + "\" is not a button");
        for (const LevelFile::Line* other : c.level.linesOf("event")) {
            if (other->line >= c.line.line) continue;
            const std::vector<std::string> theirs = other->fields.names("pads");
            if (std::find(theirs.begin(), theirs.end(), p) != theirs.end())
                c.fault("pads: \"" + p + "\" belongs to \"" + other->name + "\" already");
        }
    }
}

// Gathers the action lines whose "of" names this event into one array, in the order linesOf gives
// them. An event without actions still gets its component, with an empty array.
void buildEvent(const LineBuild& c) {
    Doc actions = Doc::array();
    for (const LevelFile::Line* a : c.level.linesOf("action")) {
        const Fields& f = a->fields;
        if (f.text("of") != c.line.name) continue;
        const std::string what = f.text("do");
        Doc action{{"waitBeforeAction", f.number("wait")}};
        if (what == "animate") {
            action["action"] = "TriggerAnimator";
            action["anim"] = f.text("target");
        } else if (what == "switch") {
            action["action"] = "LeverControlledAction";
            action["leverControlled"] = f.text("target");
        } else {
            // Only "highlight" is left here, since the choices of "do" are these three words. A
            // new choice needs its own branch above, or it would be built as a highlight.
            action["action"] = "HighlightCheckpointButtons";
            action["checkpoint"] = f.text("target");
        }
        actions.push_back(std::move(action));
    }
    c.objects.push_back({{"id", c.line.name},
                         {"name", c.line.name},
                         {"components", Doc::array({{{"type", "MultiGroundButtonEvent"},
                                                     {"myCheckpoint", c.line.fields.text("stage")},
                                                     {"Actions", std::move(actions)}}})}});
}

// What "target" must name depends on "do": a checkpoint for a highlight, a controls line for a
// switch. The "of" field is a plain name, so its event is looked up here by scanning.
void checkAction(const LineCheck& c) {
    const std::string e = c.line.fields.text("of");
    bool found = false;
    for (const LevelFile::Line* l : c.level.linesOf("event"))
        found = found || l->name == e;
    if (!found) c.fault("of: \"" + e + "\" is not an event");
    if (c.line.fields.text("do") == "highlight" &&
        !c.level.checkpoint(c.line.fields.text("target")))
        c.fault("target: a highlight names a checkpoint");
    if (c.line.fields.text("do") == "switch") {
        bool controls = false;
        for (const LevelFile::Line* l : c.level.linesOf("controls"))
            controls = controls || l->name == c.line.fields.text("target");
        if (!controls) c.fault("target: a switch names a controls line");
    }
}

}  // namespace

LineKind eventLines() {
    return {"event",
            "an event",
            {{"pads", T::Names, nullptr, true}, {"stage", T::Checkpoint, nullptr, true}},
            nullptr,
            checkEvent,
            buildEvent};
}

// There is no build function because an action makes no object of its own; buildEvent writes it
// into its event. A wait runs from 0 to 60 and is 0 when not given.
LineKind actionLines() {
    return {"action",
            "an action",
            {{"of", T::Name, nullptr, true},
             {"wait", T::Number, 0, false, 0, 60},
             {"do", T::Choice, nullptr, true, 0, 0, {"animate", "highlight", "switch"}},
             {"target", T::Name, nullptr, true}},
            nullptr,
            checkAction,
            nullptr};
}

}  // namespace sl
