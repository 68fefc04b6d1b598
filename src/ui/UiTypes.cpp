// Registration of the interface subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"
#include "ui/CameraUI.h"

namespace sl {

void registerUiTypes(Registry& r) {
    r.enumeration<CameraUI::UIStates>("CameraUI.UIStates", {{"inGame", 0},
                                                            {"mainSettings", 1},
                                                            {"colorBlind", 2},
                                                            {"pocketMenu", 3},
                                                            {"pocketMenu_Audio", 4},
                                                            {"pocketMenu_MainMenuConfirm", 5},
                                                            {"pocketMenu_HighlighUndo", 6}});
    r.component<CameraUI>("CameraUI").order(-40).field("UIState", &CameraUI::UIState);
}

}  // namespace sl
