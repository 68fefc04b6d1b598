// Animation controllers: a component that plays a controller file with its clips (format in
// AnimationLoader.h; files shared through the AnimationSystem). Parameters (bool, int, float,
// trigger) drive transitions between states on layers; clips animate child transforms by
// path, active flags and registered component fields, and fire animation events that call
// registered methods on the object's components. Controllers advance at frame step 6, so an
// animated field lands before the next onFrame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/animation/ClipAsset.h"

namespace sl {

class Animator : public Component {
public:
    std::string controller;           // content path of the controller file
    float speed = 1.0f;               // multiplies every state's speed
    bool keepStateOnDisable = false;  // otherwise disabling resets states and parameters
    bool unscaledTime = false;        // advance by real time, also while the game is paused

    // Parameters by name. Setting one that does not exist is ignored (logged once).
    void setBool(std::string_view name, bool v);
    void setInteger(std::string_view name, int v);
    void setFloat(std::string_view name, float v);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Plays a state on a layer from a normalised time (0 = start, 1 = end).
    void play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // Name of the current state of a layer, and its normalised time (counts loops: 1.5 is
    // half-way through the second loop; a state that does not loop goes on past 1 while it
    // holds its last pose). An animator that plays nothing (no controller, a refused file, a
    // layer it lacks) reads as "" at normalised time 1, so that waits for its end finish.
    const std::string& currentStateName(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    // True for the duration of the transition that last fired on the layer (it cuts at once;
    // meanwhile the layer takes no other transition).
    bool inTransition(int layer = 0) const;
    int layerCount() const;
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    // Back to the default states with the parameters reset; clip paths are looked up again.
    void rebind();
    // True once the controller file is loaded and bound to this object.
    bool hasController() const;

    // Advances the controller by dt seconds (the animation system calls it once a frame with
    // the frame's game time, or its real time when unscaledTime is set).
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

private:
    struct State;
    struct Binding;
    State& bound() const;
    void bind();
    bool resolveBindings(std::string& error);
    void resetRuntime();
    void enter(size_t layer, int state, float normalizedTime, float lock);
    void stepLayer(size_t layer, float dt);
    bool fireEvents(size_t layer, double from, double to, bool fresh, uint32_t epoch);
    bool fireEvent(const ClipAsset& clip, const ClipAsset::Event& e, size_t layer, uint32_t epoch);
    void sample();
    // Index of a parameter of the given kind, or -1 (reported once).
    int parameter(std::string_view name, int type);
    void report(const std::string& key, const std::string& line) const;

    std::unique_ptr<State> state_;
};

}  // namespace sl
