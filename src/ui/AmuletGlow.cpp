// Amulets of the code entry.
#include "ui/AmuletGlow.h"

#include "platform/animation/Animator.h"
#include "ui/MainMenuManager.h"

namespace sl {

void AmuletGlow::onFirstFrame() {
    // Looked up once; both methods below test it, so a missing Animator only costs the animation.
    anim = getComponent<Animator>();
}

void AmuletGlow::ButtonPressed() {
    if (MainMenuManager* menu = mainMenuManager.get()) menu->AmuletPressed(Player);
    if (Animator* a = anim.get()) a->setTrigger("Pressed");
}

void AmuletGlow::Unlock() {
    // Unlike a press, this does not tell the menu.
    if (Animator* a = anim.get()) a->setTrigger("Pressed");
}

}  // namespace sl
