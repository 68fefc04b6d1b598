// Registration of the interface subsystem's types.
#include "GameTypes.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/AmuletGlow.h"
#include "ui/CameraLevelPanel.h"
#include "ui/CameraUI.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageManager.h"
#include "ui/LanguageTable.h"
#include "ui/LevelButton.h"
#include "ui/MainMenuManager.h"
#include "ui/ScrollRectSnap.h"
#include "ui/SlideToNext.h"
#include "ui/StringReplace.h"
#include "ui/WorldButton.h"

namespace sl {

namespace {
// Managers that others look up on creation come first.
constexpr int managerOrder = -100;
}  // namespace

void registerUiTypes(Registry& r) {
    r.enumeration<CameraUI::UIStates>(
        "CameraUI.UIStates",
        {{"inGame", CameraUI::UIStates::inGame},
         {"mainSettings", CameraUI::UIStates::mainSettings},
         {"colorBlind", CameraUI::UIStates::colorBlind},
         {"pocketMenu", CameraUI::UIStates::pocketMenu},
         {"pocketMenu_Audio", CameraUI::UIStates::pocketMenu_Audio},
         {"pocketMenu_MainMenuConfirm", CameraUI::UIStates::pocketMenu_MainMenuConfirm},
         {"pocketMenu_HighlighUndo", CameraUI::UIStates::pocketMenu_HighlighUndo}});
    r.component<CameraUI>("CameraUI").order(-40).field("UIState", &CameraUI::UIState);
    r.component<CameraLevelPanel>("CameraLevelPanel")
        .method("LoadNextLevel", &CameraLevelPanel::LoadNextLevel);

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

    using Menu = MainMenuManager;
    r.enumeration<Menu::MenuStates>("MainMenuManager.MenuStates",
                                    {{"MainMenu", Menu::MenuStates::MainMenu},
                                     {"LevelSelect", Menu::MenuStates::LevelSelect},
                                     {"Settings", Menu::MenuStates::Settings},
                                     {"Legal", Menu::MenuStates::Legal}});
    r.component<Menu>("MainMenuManager")
        .field("mainMenuHighlight", &Menu::mainMenuHighlight)
        .field("levelSelectHighlight", &Menu::levelSelectHighlight)
        .field("settingsHighlight", &Menu::settingsHighlight)
        .field("legalHighlight", &Menu::legalHighlight)
        .field("playText", &Menu::playText)
        .field("anim", &Menu::anim)
        .field("scrollRectSnap", &Menu::scrollRectSnap)
        .field("levelSpacer", &Menu::levelSpacer)
        .field("buttonSpacing", &Menu::buttonSpacing)
        .field("MusicSlider", &Menu::MusicSlider)
        .field("SoundFXSlider", &Menu::SoundFXSlider)
        .field("languageButton", &Menu::languageButton)
        .field("languagePanel", &Menu::languagePanel)
        .field("Settings_Reset", &Menu::Settings_Reset)
        .field("Settings_ResetConfirm", &Menu::Settings_ResetConfirm)
        .field("PrivacyPolicy", &Menu::PrivacyPolicy)
        .field("TermsOfService", &Menu::TermsOfService)
        .field("Accept", &Menu::Accept)
        .field("amuletGlows", &Menu::amuletGlows)
        .field("amuletPressedSound", &Menu::amuletPressedSound)
        .field("unlockSound", &Menu::unlockSound)
        .field("unlockAllLevels", &Menu::unlockAllLevels)
        .field("unlockAllCoins", &Menu::unlockAllCoins)
        .field("amuletTimeOutInterval", &Menu::amuletTimeOutInterval)
        .method("PlayButtonPressed", &Menu::PlayButtonPressed)
        .method("SwitchMenuState", static_cast<void (Menu::*)(int)>(&Menu::SwitchMenuState))
        .method("UpdateLegalButtons", &Menu::UpdateLegalButtons)
        .method("AcceptLegalTerms", &Menu::AcceptLegalTerms)
        .method("UpdateMusicVolume", &Menu::UpdateMusicVolume)
        .method("UpdateSoundFXVolume", &Menu::UpdateSoundFXVolume)
        .method("LinkPressed", &Menu::LinkPressed)
        .method("AskResetProgress", &Menu::AskResetProgress)
        .method("CancelResetProgress", &Menu::CancelResetProgress)
        .method("ResetProgress", &Menu::ResetProgress);
    r.component<AmuletGlow>("AmuletGlow")
        .field("mainMenuManager", &AmuletGlow::mainMenuManager)
        .field("Player", &AmuletGlow::Player)
        .method("ButtonPressed", &AmuletGlow::ButtonPressed)
        .method("Unlock", &AmuletGlow::Unlock);
    r.component<WorldButton>("WorldButton")
        .field("WorldText", &WorldButton::WorldText)
        .field("unlocked", &WorldButton::unlocked);
    r.component<LevelButton>("LevelButton")
        .field("LevelText", &LevelButton::LevelText)
        .field("LevelImage", &LevelButton::LevelImage)
        .field("collectableFound", &LevelButton::collectableFound)
        .field("collectableNotFound", &LevelButton::collectableNotFound)
        .field("collectables", &LevelButton::collectables)
        .field("buttonScale", &LevelButton::buttonScale)
        .field("CoinsText", &LevelButton::CoinsText)
        .field("minScale", &LevelButton::minScale)
        .field("maxParallax", &LevelButton::maxParallax)
        .field("lockedSound", &LevelButton::lockedSound)
        .field("levelName", &LevelButton::levelName)
        .field("worldName", &LevelButton::worldName)
        .method("LevelSelected", &LevelButton::LevelSelected)
        .method("ContinueFromCheckpoint", &LevelButton::ContinueFromCheckpoint)
        .method("StartAtBeginning", &LevelButton::StartAtBeginning);
    r.component<ScrollRectSnap>("ScrollRectSnap")
        .field("mainMenuManager", &ScrollRectSnap::mainMenuManager)
        .field("panel", &ScrollRectSnap::panel)
        .field("center", &ScrollRectSnap::center)
        .field("lerpTimes", &ScrollRectSnap::lerpTimes)
        .field("maxVelocity", &ScrollRectSnap::maxVelocity);
    r.component<SlideToNext>("SlideToNext")
        .field("mainMenuManager", &SlideToNext::mainMenuManager)
        .field("canvasAnimator", &SlideToNext::canvasAnimator)
        .field("defaultState", &SlideToNext::defaultState)
        .field("targetState", &SlideToNext::targetState)
        .field("animationClipName", &SlideToNext::animationClipName)
        .field("forward", &SlideToNext::forward)
        .method("StartDrag", &SlideToNext::StartDrag)
        .method("Dragging", &SlideToNext::Dragging)
        .method("EndDrag", &SlideToNext::EndDrag);
}

}  // namespace sl
