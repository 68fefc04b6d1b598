// Level buttons of the level select.
#include "ui/LevelButton.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "platform/Math.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/MainMenuManager.h"

namespace sl {

namespace {
constexpr float usableDistance = 80;  // from the centre, in strip units
}  // namespace

// Relies on the layout of the strip: the parent is the row that moves, and the grandparent's
// second child gives the reach used in onFrame. If one of these is absent its reference stays
// empty, and onFrame then does nothing.
void LevelButton::onFirstFrame() {
    button = getComponent<Button>();
    takeAnimator();
    rect = getComponent<RectTransform>();
    GameObject* parent = gameObject().parent();
    rectParent = parent ? parent->getComponent<RectTransform>() : nullptr;
    levelImage = LevelImage ? LevelImage->getComponent<RectTransform>() : nullptr;
    GameObject* strip = parent ? parent->parent() : nullptr;
    maxDistanceRect =
        strip && strip->childCount() > 1 ? strip->child(1).getComponent<RectTransform>() : nullptr;
    firstChild = gameObject().childCount() > 0 ? &gameObject().child(0) : nullptr;
}

void LevelButton::onFrame() {
    if (!rect || !rectParent || !maxDistanceRect) return;
    const float a = maxDistanceRect->anchoredPosition.x;
    // The button's distance from the centre, with its sign: a row at -600 and a button at 800 give
    // 200, to the right.
    const float b = rectParent->anchoredPosition.x + rect->anchoredPosition.x;
    const float c = std::fabs(b);
    if (Button* bt = button.get()) bt->interactable = c < usableDistance;
    // Leaving the usable zone also withdraws the offer to continue that LevelSelected opened.
    if (c >= usableDistance)
        if (Animator* an = anim.get()) an->setBool("Continue", false);
    float shift = 0, s = minScale;
    if (c < a) {
        // Runs from 0 at the edge of the reach to 1 at the centre. With a = 400 and b = -100, d is
        // 0.75, and a maxParallax of 400 shifts the picture by 100. c is never negative, so c < a
        // means that a is above 0 and the division is sound.
        const float d = (a - c) / a;
        if (b < 0) shift = lerp(maxParallax, 0.0f, d);
        if (b > 0) shift = lerp(-maxParallax, 0.0f, d);
        s = lerp(minScale, 1.0f, buttonScale.evaluate(d));
    } else {
        if (b < 0) shift = a;
        if (b > 0) shift = -a;
    }
    if (GameObject* content = firstChild.get()) content->setActive(c <= a);
    if (RectTransform* img = levelImage.get()) img->anchoredPosition = Vec2(shift, 0);
    transform().setLocalScale(Vec3(s, s, 1));
}

void LevelButton::takeAnimator() {
    // The menu calls setLocked and setCoinsNeeded while it builds the buttons, which can be before
    // onFirstFrame; the animator is therefore fetched on demand.
    if (!anim) anim = getComponent<Animator>();
}

void LevelButton::showLevelSprite() {
    // Both gates must be open before the picture is replaced. The two setters store their flag
    // first and then call this, so whichever gate opens last brings the picture.
    if (coinsNeeded || locked || !level || level->LevelSprite.empty() || !LevelImage) return;
    std::string error;
    SpritePtr sprite = world().system<RenderAssets>().sprite(Json(level->LevelSprite), error);
    if (sprite)
        LevelImage->sprite = sprite;
    else
        world().log().write("Level picture not shown: " + error);
}

void LevelButton::setLocked(bool v) {
    locked = v;
    takeAnimator();
    showLevelSprite();
    if (Animator* a = anim.get()) a->setBool("Locked", v);
}

void LevelButton::setCoinsNeeded(bool v) {
    coinsNeeded = v;
    takeAnimator();
    showLevelSprite();
    if (Animator* a = anim.get()) a->setBool("NeedCoins", v);
}

void LevelButton::UpdateCollectables() {
    const size_t n = level ? level->collectablesFound.size() : 0;
    for (size_t i = 0; i < collectables.size(); ++i) {
        Image* icon = collectables[i].get();
        if (!icon) continue;
        // The outer icons are shrunk first, and a found one is enlarged further down, so found
        // wins. With n = 3, icons 0 and 2 get 0.8, a found icon 2 ends at 1.3, and icons from 3 on
        // are hidden.
        if (n >= 2 && (i == 0 || i == n - 1)) icon->transform().setLocalScale(Vec3(0.8f, 0.8f, 1));
        if (i >= n) {
            icon->gameObject().setActive(false);
        } else if (level->collectablesFound[i]) {
            icon->sprite = collectableFound;
            icon->transform().setLocalScale(Vec3(1.3f, 1.3f, 1));
        }
    }
}

bool LevelButton::menuOpen() const {
    const MainMenuManager* m = mainMenuManager.get();
    return m && m->CanOpenLevels && m->CanInteract();
}

void LevelButton::LevelSelected() {
    if (!menuOpen()) return;
    takeAnimator();
    // The gates are tested before the checkpoint, so a closed level with a saved checkpoint still
    // answers with the locked sound.
    if (locked || coinsNeeded) {
        if (Animator* a = anim.get()) a->setTrigger("Selected");
        if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySoundEffect(lockedSound);
    } else if (checkpointReached != 0) {
        // Loads nothing yet: ContinueFromCheckpoint or StartAtBeginning makes the choice.
        if (Animator* a = anim.get()) a->setBool("Continue", true);
    } else {
        LoadLevel(0);
    }
}

void LevelButton::ContinueFromCheckpoint() {
    LoadLevel(checkpointReached);
}

void LevelButton::StartAtBeginning() {
    LoadLevel(0);
}

void LevelButton::LoadLevel(int checkpoint) {
    MainMenuManager* menu = mainMenuManager.get();
    // Asked again because the continue and restart handlers come here without passing
    // LevelSelected. It also proves that menu is not null for the calls below.
    if (!menuOpen()) return;
    if (GameManager* game = GameManager::Instance.get()) {
        // Written before the delayed load starts, so the choice is in place when the scene opens.
        game->CurrentCheckpoint = checkpoint;
        game->loadedWorld = myWorld;
        game->loadedLevel = myLevel;
    }
    if (LevelManager* catalogue = LevelManager::Instance.get()) {
        catalogue->setLastLevelOpened(myLevel);
        catalogue->setLastWorldOpened(myWorld);
    }
    world().settings().setInt("LastLoadedLevel", myLevel);
    world().settings().setInt("LastLoadedWorld", myWorld);
    transform().setAsLastSibling();
    if (AudioManager* audio = AudioManager::Instance.get())
        audio->PlaySoundEffect("event:/SFX/UI/Level Selected");
    // Closes the menu for the length of the delay; WaitAndLoadLevel opens it again if the scene
    // cannot be loaded.
    menu->setCanInteract(false);
    takeAnimator();
    if (Animator* a = anim.get()) a->setTrigger("Selected");
    startSequence(menu->WaitAndLoadLevel(myWorld, myLevel, true));
}

}  // namespace sl
