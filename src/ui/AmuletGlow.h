// One amulet of the menu's hidden code entry: a press enters its digit (the character it stands
// for) and plays its "Pressed" animation, as does an accepted code.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class MainMenuManager;
class Registry;
void registerUiTypes(Registry& r);

class AmuletGlow : public Component {
public:
    Ref<MainMenuManager> mainMenuManager;
    int Player = 1;  // the digit this amulet enters

private:
    Ref<Animator> anim;

public:
    void ButtonPressed();
    void Unlock();

    void onFirstFrame() override;

private:
    friend void registerUiTypes(Registry& r);
};

}  // namespace sl
