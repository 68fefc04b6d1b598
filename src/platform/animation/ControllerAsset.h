// Animation controllers as loaded from content (see AnimationLoader.h for the file format):
// parameters with defaults, layers of states that play clips, and the transitions between
// them. Plain data, shared by every animator that uses the file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ClipAsset.h"

namespace sl {

struct ControllerAsset {
    enum class ParameterType { Bool, Int, Float, Trigger };
    enum class Op { Equals, NotEquals, Greater, Less, Set };

    // Value of one parameter; the field that counts follows the type (triggers use b).
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        Value initial;
    };

    struct Condition {
        int parameter = -1;
        Op op = Op::Set;
        Value value;  // compared in the parameter's own type
    };

    struct Transition {
        int target = -1;  // state index in the layer
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0;   // normalised time of the source state
        float duration = 0;   // seconds during which the layer takes no other transition
        float offset = 0;     // normalised start time in the target
        bool toSelf = false;  // any-state transitions: may restart the current state
        std::string place;    // JSON place for messages
    };

    struct State {
        std::string name;
        std::shared_ptr<const ClipAsset> clip;  // may be empty: the state only takes time
        float speed = 1;
        int speedParameter = -1;  // float parameter multiplying the speed, or -1
        int timeParameter = -1;   // float parameter giving the normalised time, or -1
        bool loop = false;
        float duration = 1;  // the clip's, or the state's own when it has no clip
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;  // checked before the current state's own
    };

    std::string file;  // content path
    std::vector<Parameter> parameters;
    std::map<std::string, int, std::less<>> parameterIndex;
    std::vector<Layer> layers;

    int findParameter(std::string_view name) const {
        const auto it = parameterIndex.find(name);
        return it == parameterIndex.end() ? -1 : it->second;
    }
    int findState(size_t layer, std::string_view name) const {
        if (layer >= layers.size()) return -1;
        const auto& states = layers[layer].states;
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace sl
