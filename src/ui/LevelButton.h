// One level of the level select: its number, picture, found collectables and lock or coin
// gate. It grows, shifts its picture and becomes usable as it nears the strip's centre; a tap
// opens the level after a short delay, or first offers to continue from the saved checkpoint or
// to start over.
#pragma once

#include <string>
#include <vector>

#include "flow/LevelManager.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"

namespace sl {

class Animator;
class Button;
class Image;
class MainMenuManager;
class RectTransform;
class StringReplace;
class Text;
class Registry;
void registerUiTypes(Registry& r);

class LevelButton : public Component {
public:
    Ref<MainMenuManager> mainMenuManager;
    Ref<Text> LevelText;
    Ref<Image> LevelImage;
    SpritePtr collectableFound;
    SpritePtr collectableNotFound;
    LevelManager::Level* level = nullptr;  // the catalogue's entry (the catalogue outlives us)
    int myWorld = 0, myLevel = 0;
    int checkpointReached = 0;
    std::vector<Ref<Image>> collectables;
    Curve buttonScale;

private:
    bool locked = false;
    bool coinsNeeded = false;

public:
    Ref<Text> CoinsText;

private:
    Ref<RectTransform> rect, rectParent, levelImage;
    Ref<GameObject> firstChild;

public:
    Ref<RectTransform> maxDistanceRect;

private:
    Ref<Animator> anim;

public:
    float minScale = 0.6f;
    float maxParallax = 400;

private:
    Ref<Button> button;
    std::string lockedSound;

public:
    // The labels of the level's name and its world, keyed by the menu ("Level1_3", "World1").
    Ref<StringReplace> levelName;
    Ref<StringReplace> worldName;

    void setLocked(bool v);
    bool Locked() const { return locked; }
    void setCoinsNeeded(bool v);
    bool CoinsNeeded() const { return coinsNeeded; }
    // The level's scene is not built yet: the button shows it is coming and opens nothing.

    void LevelSelected();
    void ContinueFromCheckpoint();
    void StartAtBeginning();
    void LoadLevel(int checkpoint);
    void UpdateCollectables();

    void onFirstFrame() override;
    void onFrame() override;

private:
    friend void registerUiTypes(Registry& r);
    void takeAnimator();
    void showLevelSprite();
    bool menuOpen() const;
};

}  // namespace sl
