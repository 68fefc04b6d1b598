// Reading of animation controller and clip files from the content folder (JsonReader).
// A file with any fault (unknown key, state, parameter, property, component type or field,
// wrong value type) is refused whole, with one message naming the file, the JSON place and
// the reason; nothing half-loads.
//
// Controller (content/animation/<name>.controller.json):
//   {
//     "parameters": [
//       {"name": "Walk",   "type": "bool",  "default": false},
//       {"name": "Height", "type": "int",   "default": 0},
//       {"name": "Blend",  "type": "float", "default": 0.5},
//       {"name": "Unlock", "type": "trigger"}
//     ],
//     "layers": [{
//       "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [
//         {"name": "Idle", "clip": "animation/idle.clip.json", "speed": 1, "loop": true,
//          "transitions": [
//            {"to": "Walk", "conditions": [{"parameter": "Walk", "op": "equals", "value": true}]},
//            {"to": "Rest", "exitTime": 2.0, "duration": 0.25, "offset": 0}]},
//         {"name": "Wait", "duration": 0.5}
//       ],
//       "anyState": [{"to": "Nope", "conditions": [{"parameter": "Unlock"}], "toSelf": false}]
//     }]
//   }
// - Parameters: "default" is optional (false, 0, 0.0); triggers have none and start unset.
// - Layers: "weight" defaults to 1 (layer 0 always applies fully), "defaultState" to the first
//   state. Layers are applied in order, each over the ones before it.
// - States: "clip" is a content path; a state without one only takes time ("duration",
//   seconds, default 1). "speed" defaults to 1; "loop" defaults to the clip's own "loop".
//   "speedParameter" names a float parameter that multiplies the speed (a negative product
//   plays the state backwards); "timeParameter" names a float parameter that is the state's
//   normalised time (clamped to 0..1; the state then does not advance by itself).
// - Transitions ("transitions" of a state, or "anyState" of the layer, checked first): every
//   condition must hold, and with "exitTime" the source state's normalised time must have
//   reached it (on a looping state an exit time below 1 is met once per loop, when the time
//   passes it; a state playing backwards reaches it from above, at or below it, and a state
//   held still by a speed of 0 or an unchanged time parameter reaches none). A transition needs
//   a condition or an exit time. It cuts to the target at normalised time "offset"; for "duration"
//   seconds the layer then takes no other transition. An any-state transition does not restart the
//   state it leads to unless "toSelf" is true. Triggers named in the conditions of a transition
//   that fires are consumed.
// - Conditions: {"parameter": P, "op": O, "value": V}. bool: "equals" (the default) or
//   "notEquals", V true or false (default true); int and float: "greater", "less", "equals" or
//   "notEquals", V required; trigger: just {"parameter": P} (op "set").
//
// Clip (content/animation/<name>.clip.json):
//   {
//     "duration": 1.0, "loop": false,
//     "tracks": [
//       {"path": "Body/Arm", "property": "localPosition.y", "curve": [[0, 0], [1, 2]]},
//       {"path": "Body", "property": "localRotation.y", "curve": [[0, 0], [1, 90]],
//        "interpolation": "linear"},
//       {"path": "Glow", "property": "active", "curve": [[0, 0], [0.5, 1]]},
//       {"component": "LaserBridge", "field": "phase", "curve": "linear"},
//       {"path": "Lamp", "component": "Lamp", "field": "tint.r", "curve": [[0, 1], [1, 0]]}
//     ],
//     "events": [{"time": 0.25, "method": "PlayFootstepSound"},
//                {"time": 0.5, "method": "UseBooster", "int": 1}]
//   }
// - "path" names a child of the animated object by names ("" or absent: the object itself);
//   a path that does not exist under an animator's object refuses that animator when it binds.
// - "property": localPosition.x|y|z, localRotation.x|y|z (Euler degrees), localScale.x|y|z or
//   active. Or "component" (a registered type on the path's object) with "field": a float,
//   int, bool or enum field, one channel (.r .g .b .a) of a colour field, or one component
//   (.x .y .z .w) of a Vec2, Vec3 or Vec4 field (an interface rectangle's "anchoredPosition.x").
// - "curve": keys [time, value] or [time, value, inTangent, outTangent] (seconds), or "linear",
//   "easeInOut", "constant:v". "interpolation": "smooth" (the keys' tangents), "linear" or
//   "constant" (a step at each key; the default for active, bool, int and enum).
// - Events: "time" in 0..duration, "method" registered on some component type, and optional
//   "int", "bool", "float" and "string" arguments (the method receives the one of its kind).
//   Each event calls the method on every component of the animated object that has it, on
//   every layer whatever its weight.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ReadError.h"

#include "platform/animation/ClipAsset.h"
#include "platform/animation/ControllerAsset.h"

namespace sl {

class World;

class AnimationLoader {
public:
    // Supplies the clips a controller names (the animation system's cache).
    using ClipSource =
        std::function<std::shared_ptr<const ClipAsset>(const std::string& path, ReadError& error)>;

    // The parsed file, or nullptr with the fault in `error`.
    static std::shared_ptr<const ControllerAsset> loadController(World& world,
                                                                 const std::string& path,
                                                                 const ClipSource& clips,
                                                                 ReadError& error);
    static std::shared_ptr<const ClipAsset> loadClip(World& world, const std::string& path,
                                                     ReadError& error);
};

}  // namespace sl
