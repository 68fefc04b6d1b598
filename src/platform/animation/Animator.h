// Animation controllers: a component on an object that plays a controller file
// (content/animation/*.controller.json) with its clips (content/animation/*.clip.json).
// Parameters (bool, int, float, trigger) drive transitions between states on layers; clips
// animate child transforms by path, active flags and registered component fields, and fire
// animation events that call registered methods on the animated object's components.
// Controllers advance at frame step 6; an animated field lands before the next onFrame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace sl {

struct ControllerAsset;

class Animator : public Component {
public:
    std::string controller;  // content path of the controller file
    float speed = 1.0f;      // multiplies every state's speed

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
    // half-way through the second loop).
    const std::string& currentStateName(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    bool inTransition(int layer = 0) const;
    int layerCount() const;
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);
    // Back to the default states with the parameters reset.
    void rebind();

    // Advances the controller by dt seconds (the animation system calls it once a frame).
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sl
