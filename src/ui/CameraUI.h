// The interface layer of a level scene. So far: which screen is up and whether taps on the level
// count yet (the tap pipeline asks before acting).
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class CameraUI : public Component {
public:
    enum class UIStates {
        inGame = 0,
        mainSettings = 1,
        colorBlind = 2,
        pocketMenu = 3,
        pocketMenu_Audio = 4,
        pocketMenu_MainMenuConfirm = 5,
        pocketMenu_HighlighUndo = 6,
    };

    static Ref<CameraUI> Instance;
    UIStates UIState = UIStates::inGame;

    // False unless in game; then true once the game time is past allowableInputTime.
    bool AllowInGameInput() const;

    void onCreate() override;
    void onDestroy() override;

private:
    float allowableInputTime = 0;
};

}  // namespace sl
