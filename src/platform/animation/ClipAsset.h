// Animation clips as loaded from content (see AnimationLoader.h for the file format): curve
// tracks on child transforms, active flags and registered component fields, and animation
// events that call registered methods. Plain data, shared by every animator that plays it.
#pragma once

#include <string>
#include <vector>

#include "platform/Curve.h"
#include "platform/Registry.h"

namespace sl {

struct ClipAsset {
    enum class Target { LocalPosition, LocalRotation, LocalScale, Active, Field };
    enum class Interpolation { Smooth, Linear, Constant };

    struct Track {
        std::string path;  // child path from the animated object; "" = itself
        Target target = Target::Field;
        int channel = 0;                      // x/y/z, or r/g/b/a of a colour field
        const TypeInfo* component = nullptr;  // Field tracks: the component type
        const FieldInfo* field = nullptr;     // and its registered field
        bool color = false;                   // a channel of a Color field
        bool vector = false;                  // a channel of a Vec2, Vec3 or Vec4 field
        bool discrete = false;                // bool, int, enum and active: stepped, no blending
        Interpolation interpolation = Interpolation::Smooth;
        Curve curve;
        std::string place;  // JSON place for messages ("tracks[3]")

        float evaluate(float t) const;
    };

    struct Event {
        float time = 0;
        std::string method;
        MethodArg arg;      // int, float and string all carried; the method takes its kind
        std::string place;  // "events[2]"
    };

    std::string file;       // content path
    float duration = 1.0f;  // seconds
    bool loop = false;      // default for states that do not say
    std::vector<Track> tracks;
    std::vector<Event> events;  // in time order
};

}  // namespace sl
