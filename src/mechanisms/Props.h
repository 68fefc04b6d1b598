// The small props of the levels: objects switched on one after another, a sound played on an
// animation's cues, a laser beam drawn in a character's colour, a spinning line that fades,
// and decoration data.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/audio/EventInstance.h"

namespace sl {

class GameObject;
class LineRenderer;
class Registry;
class Transform;

// Switches its objects on in order, `interval` seconds apart, after `startDelay`.
class TurnOnObjects : public Component {
public:
    std::vector<Ref<GameObject>> gameObjects;
    float interval = 0;
    float startDelay = 0;

    void onFirstFrame() override;
    Sequence PerformActions();
};

// A sound started and stopped by animation events of the object's animations.
class SoundEffectTrigger : public Component {
private:
    friend void registerMechanismsTypes(Registry& r);
    std::string soundEffect;
    EventInstance audioEvent;
    bool audioPlaying = false;
    bool impact = true;
    bool hasEndParameter = true;

public:
    bool AudioPlaying() const { return audioPlaying; }
    void StartSoundEffect();
    void StopSoundEffect();
};

// A laser beam line in a character's colour whose far end follows the animated `phase`.
class LaserBridge : public Component {
public:
    float startDelay = 0;  // starting point of the "Phase" animation, 0..1
    float phase = 0;       // z of the beam's second point, animated

private:
    Ref<LineRenderer> rend;
    float yStart = 0;

public:
    float maxAlpha = 1;
    int player = 1;

    void onFirstFrame() override;
    void onFrame() override;
    Gradient MakeGradient() const;
};

// A line on a turning object whose transparency is animated.
class WaterSpinner : public Component {
private:
    friend void registerMechanismsTypes(Registry& r);
    Ref<Transform> spinTransform;
    Ref<LineRenderer> lineRenderer;

public:
    bool spin = false;
    float spinMultiplier = 0;  // degrees per second
    bool updateTransparency = false;
    float transparency0_Time = 0, transparency0_Alpha = 0;
    float transparency1_Time = 0.01f, transparency1_Alpha = 0;
    float transparency2_Time = 0.01f, transparency2_Alpha = 0;

private:
    Color startColor = Color::white(), endColor = Color::white();
    Gradient g;

public:
    void onFirstFrame() override;
    void onFrame() override;
};

// Decoration data only.
class DecoTriangle : public Component {
public:
    float length = 1;
    float thickness = 1;
    Gradient mainCol;
    Gradient shadowCol;
};

}  // namespace sl
