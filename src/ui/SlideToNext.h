// A drag that scrubs a menu transition with the finger: the transition follows the drag across
// the screen, and the release commits to the next screen when the last movement went forward
// (or stood still), or falls back and plays the transition back.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "ui/MainMenuManager.h"

namespace sl {

class Animator;
class Registry;
void registerUiTypes(Registry& r);

class SlideToNext : public Component {
public:
    Ref<MainMenuManager> mainMenuManager;
    Ref<Animator> canvasAnimator;
    MainMenuManager::MenuStates defaultState = MainMenuManager::MenuStates::MainMenu;
    MainMenuManager::MenuStates targetState = MainMenuManager::MenuStates::LevelSelect;
    std::string animationClipName;
    bool forward = true;  // the finger moves towards smaller x to advance

private:
    float xStart = 0;
    bool useTouch = false;
    float slidePercent = 0, previousPercent = 0;

public:
    void StartDrag();
    void Dragging();
    void EndDrag();

private:
    friend void registerUiTypes(Registry& r);
    float pointerX();
};

}  // namespace sl
