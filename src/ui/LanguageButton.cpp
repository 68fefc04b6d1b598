// A language choice.
#include "ui/LanguageButton.h"

#include <algorithm>

#include "ui/LanguageManager.h"

namespace sl {

void LanguageButton::setLanguageID(int v) {
    const LanguageManager* m = LanguageManager::Instance.get();
    const int count = m ? static_cast<int>(m->Languages.size()) : 0;
    // Without a manager the count is 0, so a positive v is stored as 0; a negative v is kept as it
    // is.
    languageID = std::min(v, count);
}

void LanguageButton::SwitchLanguage() {
    if (LanguageManager* m = LanguageManager::Instance.get()) m->SwitchLanguage(languageID);
}

}  // namespace sl
