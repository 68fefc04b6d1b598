// The win screen after the outro: the credits, and either the way back to the menu or, once
// enough collectables are found, on into the bonus world.
#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace sl {

class Animator;
class AsyncSceneLoad;
class Registry;
void registerFlowStoryTypes(Registry& r);

class WinScreen : public Component {
public:
    Ref<GameObject> mainMenuButton;
    Ref<GameObject> continueButton;
    Ref<Animator> fadeAnim;

private:
    std::shared_ptr<AsyncSceneLoad> ao;

public:
    void LoadMenu();
    void LoadBonusContent();

    void onFirstFrame() override;

private:
    friend void registerFlowStoryTypes(Registry& r);
    Sequence Closing(std::string scene);
    bool closing_ = false;
};

}  // namespace sl
