// Rendering a text in the current language.
#include "ui/StringReplace.h"

#include "platform/Math.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "ui/LanguageManager.h"

namespace sl {

// Runs its search once, because the sizes it stores must be the label's own, before SwitchText
// scales them. If several label types sit on the object, TextMesh wins over RichText, and RichText
// over Text.
void StringReplace::findTarget() {
    if (found_) return;
    found_ = true;
    if (TextMesh* t = getComponent<TextMesh>()) {
        glyphTarget = t;
        defaultGlyphFontSize = t->fontSize;
        defaultGlyphMaxSize = t->fontSizeMax;
    } else if (RichText* t = getComponent<RichText>()) {
        glyphHudTarget = t;
        defaultGlyphFontSize = t->fontSize;
        defaultGlyphMaxSize = t->maxSize;
    } else if (Text* t = getComponent<Text>()) {
        target = t;
        defaultFontSize = static_cast<int>(roundHalfEven(t->fontSize));
        defaultMaxSize = static_cast<int>(roundHalfEven(t->maxSize));
    }
}

void StringReplace::onFirstFrame() {
    findTarget();
    // The manager must be stored before SwitchText, which takes the language from it. Without one
    // the label keeps the scene's text.
    if (LanguageManager* m = LanguageManager::Instance.get()) {
        languageManager = m;
        m->AddString(this);
    }
    SwitchText(0);
}

void StringReplace::setKey(std::string k) {
    key = std::move(k);
    // Before the first frame no manager is held, so this only stores the key and onFirstFrame
    // renders it later.
    SwitchText(0);
}

void StringReplace::SwitchText(int /*index*/) {
    findTarget();
    const LanguageManager* m = languageManager.get();
    const Language* l = m ? m->current() : nullptr;
    if (!l) return;
    const float k = l->adjustMainFontSize;
    if (TextMesh* t = glyphTarget.get()) {
        t->text = l->GetLocalizedValue(key);
        // A language without a font leaves whichever font the label already has.
        if (l->mainGlyphFont) t->font = l->mainGlyphFont;
        if (useShadow && l->mainGlyphFontShadowMaterial)
            t->setSharedMaterial(l->mainGlyphFontShadowMaterial);
        // Scaling starts from the stored default, so switches do not compound: 36 at 1.5 gives 54,
        // and back at 1 gives 36 again.
        t->fontSize = defaultGlyphFontSize * k;
        t->fontSizeMax = defaultGlyphMaxSize * k;
    } else if (RichText* t = glyphHudTarget.get()) {
        t->text = l->GetLocalizedValue(key);
        if (l->mainGlyphFont) t->font = l->mainGlyphFont;
        if (useShadow && l->mainGlyphFontShadowMaterial)
            t->fontMaterial = l->mainGlyphFontShadowMaterial;
        t->fontSize = defaultGlyphFontSize * k;
        t->maxSize = defaultGlyphMaxSize * k;
    } else if (Text* t = target.get()) {
        t->text = l->GetLocalizedValue(key);
        if (l->mainFont) t->font = l->mainFont;
        // Plain text gets whole sizes, with halves going to the even number: 15 * 1.5 = 22.5
        // becomes 22.
        t->fontSize = static_cast<float>(roundHalfEven(static_cast<float>(defaultFontSize) * k));
        t->maxSize = static_cast<float>(roundHalfEven(static_cast<float>(defaultMaxSize) * k));
    }
}

}  // namespace sl
