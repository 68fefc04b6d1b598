// Registration of the interface subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"
#include "platform/render/RenderAssets.h"
#include "ui/CameraUI.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageManager.h"
#include "ui/LanguageTable.h"
#include "ui/StringReplace.h"

namespace sl {

namespace {
// Managers that others look up on creation come first.
constexpr int managerOrder = -100;
}  // namespace

void registerUiTypes(Registry& r) {
    r.enumeration<CameraUI::UIStates>("CameraUI.UIStates", {{"inGame", 0},
                                                            {"mainSettings", 1},
                                                            {"colorBlind", 2},
                                                            {"pocketMenu", 3},
                                                            {"pocketMenu_Audio", 4},
                                                            {"pocketMenu_MainMenuConfirm", 5},
                                                            {"pocketMenu_HighlighUndo", 6}});
    r.component<CameraUI>("CameraUI").order(-40).field("UIState", &CameraUI::UIState);

    r.record<Language>("Language")
        .field("included", &Language::included)
        .field("languageName", &Language::languageName)
        .field("nativeName", &Language::nativeName)
        .field("mainFont", &Language::mainFont)
        .field("mainGlyphFont", &Language::mainGlyphFont)
        .field("mainGlyphFontShadowMaterial", &Language::mainGlyphFontShadowMaterial)
        .field("adjustMainFontSize", &Language::adjustMainFontSize)
        .field("languageItems", &Language::languageItems);
    r.component<LanguageManager>("LanguageManager")
        .order(managerOrder)
        .field("UseSavedLanguageSelection", &LanguageManager::UseSavedLanguageSelection)
        .field("AutoDetectLanguage", &LanguageManager::AutoDetectLanguage)
        .field("Languages", &LanguageManager::Languages)
        .field("currentLanguage", &LanguageManager::currentLanguage)
        .method("SwitchLanguage", &LanguageManager::SwitchLanguage);
    r.component<StringReplace>("StringReplace")
        .field("useShadow", &StringReplace::useShadow)
        .field("key", &StringReplace::key)
        .method("SwitchText", &StringReplace::SwitchText);
    r.component<LanguageButton>("LanguageButton")
        .method("SwitchLanguage", &LanguageButton::SwitchLanguage);
}

}  // namespace sl
