/*
 * Works out, every frame, whether the right character stands on the arrow's tile, and colours its
 * texts and lines to match. GetTargetColor does the deciding and stores complete and
 * CurrentPlayerColor as it goes. The next arrow in the chain reads both through previousArrow: the
 * first to know whether it is the target, the second to rule out a character already used just
 * before it. UpdateColors then paints the result.
 */
#include "input/BoostChainArrow.h"

#include <algorithm>

#include "board/WaypointGlobals.h"
#include "input/PlayerColors.h"
#include "input/PlayerManager.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "scenery/ColorManager.h"

namespace sl {

void BoostChainArrow::onFirstFrame() {
    if (!anim) anim = getComponent<Animator>();
    // Painted fully transparent before hiding, so the arrow does not show up in a stale colour
    // when it is activated later.
    UpdateColors({startingColor.r, startingColor.g, startingColor.b, 0});
    gameObject().setActive(false);
}

void BoostChainArrow::onFrame() {
    if (anim) {
        bool target = false;
        // The target is an unfulfilled arrow whose predecessor is fulfilled; the first arrow has
        // no predecessor and qualifies at once. The value of complete read here is the one from
        // before this frame's GetTargetColor call.
        if (!complete) target = previousArrow ? previousArrow->complete : true;
        anim->setBool("Target", target);
    }
    UpdateColors(GetTargetColor());
}

// Despite its name this also rebuilds complete, CurrentPlayerColor and allowablePlayers, so
// calling it changes what the next arrow sees.
Color BoostChainArrow::GetTargetColor() {
    Color c = startingColor;
    CurrentPlayerColor = 0;
    complete = false;
    allowablePlayers.clear();
    // The character claimed by the previous arrow is left out: with {1, 2, 3} required and 2
    // claimed there, 1 and 3 remain.
    for (const int p : playerRequired)
        if (!previousArrow || p != previousArrow->CurrentPlayerColor) allowablePlayers.push_back(p);
    const int using_ = targetWaypoint ? targetWaypoint->playerUsing : 0;
    if (using_ != 0 && std::find(allowablePlayers.begin(), allowablePlayers.end(), using_) !=
                           allowablePlayers.end()) {
        complete = true;
        CurrentPlayerColor = using_;
    }
    if (CurrentPlayerColor == 0) {
        const int active = PlayerManager::Instance ? PlayerManager::Instance->activePlayer : 0;
        // With nobody suitable on the tile, the selected character is preferred if allowed,
        // otherwise the last allowed one stays: for {1, 3}, active 1 gives 1 and active 2 gives 3.
        // An empty list leaves 0 and the starting colour.
        for (const int p : allowablePlayers) {
            CurrentPlayerColor = p;
            if (p == active) break;
        }
    }
    if (CurrentPlayerColor != 0) {
        const ColorManager* colors = ColorManager::Instance.get();
        const size_t n = static_cast<size_t>(CurrentPlayerColor);
        if (colors && n < colors->playerColors.size() && colors->playerColors[n]) {
            const Color a = colors->playerColors[n]->CurrentProfile().accent;
            c = {a.r, a.g, a.b, c.a};
        }
    }
    // The opacity comes from the alpha field, whichever colour was chosen above.
    return {c.r, c.g, c.b, alpha};
}

void BoostChainArrow::UpdateColors(const Color& targetColor) {
    for (const Ref<TextMesh>& t : texts)
        if (t) t->color = targetColor;
    for (const Ref<LineRenderer>& l : lines)
        if (l) l->setColors(targetColor, targetColor);
}

void BoostChainArrow::Dismiss() {
    if (anim) anim->setBool("Dismiss", true);
}

void BoostChainArrow::TurnOff() {
    gameObject().setActive(false);
}

}  // namespace sl
