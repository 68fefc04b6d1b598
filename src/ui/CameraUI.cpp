#include "ui/CameraUI.h"

#include "platform/Time.h"

namespace sl {

Ref<CameraUI> CameraUI::Instance;

bool CameraUI::AllowInGameInput() const {
    return UIState == UIStates::inGame && time().time > allowableInputTime;
}

void CameraUI::onCreate() {
    Instance = this;
}

void CameraUI::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

}  // namespace sl
