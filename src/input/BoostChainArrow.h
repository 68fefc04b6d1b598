// One arrow of a boost chain: it points at a tile on which one of a set of characters must stand,
// in order, to build a tower of boosted characters; it shows the colour of the character that
// fulfils it (or could), and the next unfulfilled arrow is marked as the target. Its message
// shows it and dismisses it.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class LineRenderer;
class TextMesh;
class WaypointGlobals;

class BoostChainArrow : public Component {
public:
    Ref<BoostChainArrow> previousArrow;
    bool complete = false;
    float alpha = 1;
    std::vector<Ref<TextMesh>> texts;
    std::vector<Ref<LineRenderer>> lines;
    int CurrentPlayerColor = 0;
    Color startingColor = Color::white();
    Ref<Animator> anim;
    Ref<WaypointGlobals> targetWaypoint;
    std::vector<int> playerRequired;
    std::vector<int> allowablePlayers;

    void Dismiss();
    void TurnOff();
    Color GetTargetColor();
    void UpdateColors(const Color& targetColor);

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace sl
