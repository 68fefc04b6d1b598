// A fixed text of a scene shown in the current language: it finds the label it sits on (a 3-D
// text, a rich interface text or a plain one), registers with the language manager and
// re-renders with the language's text, font and size multiplier whenever the language changes.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Registry;
class Text;
class RichText;
class TextMesh;
class LanguageManager;
void registerUiTypes(Registry& r);

class StringReplace : public Component {
private:
    Ref<Text> target;
    int defaultFontSize = 0, defaultMaxSize = 0;
    Ref<TextMesh> glyphTarget;
    Ref<RichText> glyphHudTarget;
    float defaultGlyphFontSize = 0, defaultGlyphMaxSize = 0;

public:
    bool useShadow = false;
    std::string key;

private:
    Ref<LanguageManager> languageManager;

public:
    // Re-renders in the manager's current language (the argument is not used).
    void SwitchText(int index);
    // Changes the key (a label whose text changes meaning) and re-renders.
    void setKey(std::string k);

    void onFirstFrame() override;

private:
    friend void registerUiTypes(Registry& r);
    void findTarget();
    bool found_ = false;
};

}  // namespace sl
