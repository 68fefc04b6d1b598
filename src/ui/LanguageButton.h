// One choice in the menu's language list: the menu writes the language's id, the button's tap
// switches to it.
#pragma once

#include "platform/Component.h"

namespace sl {

class LanguageButton : public Component {
private:
    int languageID = 0;

public:
    // Stores v, but at most the number of languages.
    void setLanguageID(int v);
    int LanguageID() const { return languageID; }
    void SwitchLanguage();
};

}  // namespace sl
