/*
 * Fades a group of texts and lines as one by copying a single animated colour onto them each
 * frame. Show activates the object and Dismiss only sets an animator flag; the object stays active
 * until TurnOff.
 */
#include "ui/TutorialMessage.h"

#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace sl {

void TutorialMessage::onFirstFrame() {
    anim = getComponent<Animator>();
    if (!showRequested_) gameObject().setActive(false);
}

void TutorialMessage::onEnable() {
    // Takes the hue from the first label and sets alpha to 0, so the overlay is not seen at full
    // strength before the fade-in drives vertexColor.
    Color c = vertexColor;
    if (!texts.empty() && texts.front())
        c = texts.front()->color;
    else if (!UITexts.empty() && UITexts.front())
        c = UITexts.front()->color;
    vertexColor = {c.r, c.g, c.b, 0};
    UpdateColors(vertexColor);
}

void TutorialMessage::onFrame() {
    UpdateColors(vertexColor);
}

void TutorialMessage::UpdateColors(const Color& targetColor) {
    for (const Ref<TextMesh>& t : texts)
        if (t) t->color = targetColor;
    for (const Ref<Text>& t : UITexts)
        if (t) t->color = targetColor;
    for (const Ref<LineRenderer>& l : lines)
        if (l) l->setColors(targetColor, targetColor);
}

void TutorialMessage::Show() {
    showRequested_ = true;
    // Show may run before onFirstFrame has fetched the animator.
    if (!anim) anim = getComponent<Animator>();
    // A fresh show starts from the fade-in, also when the last dismiss had not ended.
    if (gameObject().activeSelf() && anim) anim->rebind();
    gameObject().setActive(true);
}

void TutorialMessage::Dismiss() {
    if (!anim) anim = getComponent<Animator>();
    if (anim) anim->setBool("Dismiss", true);
}

void TutorialMessage::TurnOff() {
    showRequested_ = false;
    gameObject().setActive(false);
}

}  // namespace sl
