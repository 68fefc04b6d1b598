// Registration of the interface subsystem's types.
#include "GameTypes.h"
#include "effects/ObjectPooler.h"
#include "input/BoostChainArrow.h"
#include "platform/Registry.h"
#include "platform/animation/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TextMesh.h"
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
#include "ui/LevelName.h"
#include "ui/MainMenuManager.h"
#include "ui/ScrollRectSnap.h"
#include "ui/SlideToNext.h"
#include "ui/StringReplace.h"
#include "ui/TutorialMessage.h"
#include "ui/UIFollowObject.h"
#include "ui/UIMessage.h"
#include "ui/UI_Collectable.h"
#include "ui/WorldButton.h"

namespace sl {

namespace {
// Managers that others look up on creation come first.
constexpr int managerOrder = -100;
}  // namespace

// Binds each type to a string name, and its members to strings paired with member pointers. The
// strings do not follow a rename in C++, so whatever refers to a member by name depends on them
// staying as they are. Several of the classes declare this function a friend, which is what lets
// it take pointers to private members. State that the code computes while running, such as timers
// and drag flags, is mostly left out.
void registerUiTypes(Registry& r) {
    // Each string repeats its enumerator letter for letter, so a state looked up by name has to
    // use exactly this spelling, capitals and underscores included.
    r.enumeration<CameraUI::UIStates>(
        "CameraUI.UIStates",
        {{"inGame", CameraUI::UIStates::inGame},
         {"mainSettings", CameraUI::UIStates::mainSettings},
         {"colorBlind", CameraUI::UIStates::colorBlind},
         {"pocketMenu", CameraUI::UIStates::pocketMenu},
         {"pocketMenu_Audio", CameraUI::UIStates::pocketMenu_Audio},
         {"pocketMenu_MainMenuConfirm", CameraUI::UIStates::pocketMenu_MainMenuConfirm},
         {"pocketMenu_HighlighUndo", CameraUI::UIStates::pocketMenu_HighlighUndo}});
    // Each name carries its value, so the position in the list does not matter. Tutorial stands
    // fourth but is 4, not 3, because the enumeration has no member with the value 3.
    r.enumeration<UIMessage::MessageTypes>("UIMessage.MessageTypes",
                                           {{"Chat", UIMessage::MessageTypes::Chat},
                                            {"Hint", UIMessage::MessageTypes::Hint},
                                            {"Collectable", UIMessage::MessageTypes::Collectable},
                                            {"Tutorial", UIMessage::MessageTypes::Tutorial}});
    // The order of -40 puts the interface after LanguageManager, which has -100. The cast on
    // ChangeUIState fixes the version that takes an int, since a bare name cannot say which
    // signature is meant.
    r.component<CameraUI>("CameraUI")
        .order(-40)
        .field("messages", &CameraUI::messages)
        .field("UIState", &CameraUI::UIState)
        .field("pocketMenuAnim", &CameraUI::pocketMenuAnim)
        .field("popupAnim", &CameraUI::popupAnim)
        .field("level", &CameraUI::level)
        .field("undoButton", &CameraUI::undoButton)
        .field("undoMessage", &CameraUI::undoMessage)
        .field("undoSound", &CameraUI::undoSound)
        .field("openPocketMenu", &CameraUI::openPocketMenu)
        .field("closePocketMenu", &CameraUI::closePocketMenu)
        .field("chatWindow", &CameraUI::chatWindow)
        .field("chatSprite", &CameraUI::chatSprite)
        .field("nameText", &CameraUI::nameText)
        .field("chatText", &CameraUI::chatText)
        .field("collectableWindow", &CameraUI::collectableWindow)
        .field("inGameCollectables", &CameraUI::inGameCollectables)
        .field("collectableCountText", &CameraUI::collectableCountText)
        .field("doorGlows", &CameraUI::doorGlows)
        .field("tapTargetPool", &CameraUI::tapTargetPool)
        .field("chatBubblePool", &CameraUI::chatBubblePool)
        .field("ColorblindPics", &CameraUI::ColorblindPics)
        .field("MusicSlider", &CameraUI::MusicSlider)
        .field("SoundFXSlider", &CameraUI::SoundFXSlider)
        .method("ChangeUIState", static_cast<void (CameraUI::*)(int)>(&CameraUI::ChangeUIState))
        .method("SkipButtonPressed", &CameraUI::SkipButtonPressed)
        .method("LoadRestorePoint", &CameraUI::LoadRestorePoint)
        .method("LinkPressed", &CameraUI::LinkPressed)
        .method("UpdateMusicVolume", &CameraUI::UpdateMusicVolume)
        .method("UpdateSoundFXVolume", &CameraUI::UpdateSoundFXVolume)
        .method("LoadNextLevel", &CameraUI::LoadNextLevel)
        .method("RestartLevel", &CameraUI::RestartLevel)
        .method("LoadMainMenu", &CameraUI::LoadMainMenu)
        .method("NextColorProfile", &CameraUI::NextColorProfile);
    // Messages are looked up by the interface's queue and the tutorials only after creation.
    r.component<UIMessage>("UIMessage")
        .field("messageType", &UIMessage::messageType)
        .field("player", &UIMessage::player)
        .field("messageKey", &UIMessage::messageKey)
        .field("tutorialMessage", &UIMessage::tutorialMessage)
        .field("boostChainArrows", &UIMessage::boostChainArrows)
        .field("canMovePlayersWhileActive", &UIMessage::canMovePlayersWhileActive)
        .field("canMovePlayersOnClose", &UIMessage::canMovePlayersOnClose)
        .field("appearDelay", &UIMessage::appearDelay)
        .field("dismissAfterTime", &UIMessage::dismissAfterTime)
        .field("dismiss", &UIMessage::dismiss)
        .field("dismissDelay", &UIMessage::dismissDelay)
        .field("canSwitchPlayersWhileActive", &UIMessage::canSwitchPlayersWhileActive)
        .field("canSwitchPlayersOnClose", &UIMessage::canSwitchPlayersOnClose)
        .field("audioClip", &UIMessage::audioClip);
    // vertexColor has to be reachable by name because an animation drives it and onFrame copies it
    // to the labels. Show is not listed: UIMessage calls it directly from C++.
    r.component<TutorialMessage>("TutorialMessage")
        .field("texts", &TutorialMessage::texts)
        .field("UITexts", &TutorialMessage::UITexts)
        .field("lines", &TutorialMessage::lines)
        .field("vertexColor", &TutorialMessage::vertexColor)
        .method("TurnOff", &TutorialMessage::TurnOff)
        .method("Dismiss", &TutorialMessage::Dismiss);
    // The followed object is not a field here, as it is handed over at run time through
    // FollowObject and cleared by Disable. With follow false, the element is placed when enabled
    // and then stays where it is. An empty animBoolName turns TurnOff into a no-op.
    r.component<UIFollowObject>("UIFollowObject")
        .field("animator", &UIFollowObject::animator)
        .field("animBoolName", &UIFollowObject::animBoolName)
        .field("audioClipName", &UIFollowObject::audioClipName)
        .field("offsetPosition", &UIFollowObject::offsetPosition)
        .field("follow", &UIFollowObject::follow)
        .method("TurnOff", &UIFollowObject::TurnOff)
        .method("Disable", &UIFollowObject::Disable);
    // anim may be left empty, because Anim() fetches the animator from the same object on first
    // use. visible and invisibleTime are public too, but Collected sets them during play, so they
    // are not listed.
    r.component<UI_Collectable>("UI_Collectable")
        .field("anim", &UI_Collectable::anim)
        .field("visibleDuration", &UI_Collectable::visibleDuration);
    // Three of these names also appear on TutorialMessage. The two entries are independent, so a
    // field added to one class has to be registered there by itself.
    r.component<LevelName>("LevelName")
        .field("color", &LevelName::color)
        .field("texts", &LevelName::texts)
        .field("UITexts", &LevelName::UITexts)
        .field("lines", &LevelName::lines)
        .field("updateAlpha", &LevelName::updateAlpha)
        .field("alpha", &LevelName::alpha)
        .method("TurnOff", &LevelName::TurnOff);
    // This entry has a method and no fields. CameraUI registers a method under the same name, so a
    // method name identifies its target only together with the component.
    r.component<CameraLevelPanel>("CameraLevelPanel")
        .method("LoadNextLevel", &CameraLevelPanel::LoadNextLevel);

    // A record rather than a component: a plain value kept in LanguageManager's Languages. The
    // fonts and the shadow material may be left empty, and StringReplace then leaves the label's
    // own in place. adjustMainFontSize multiplies the label's size, so 1 keeps it and 0 would
    // shrink the text to nothing.
    r.record<Language>("Language")
        .field("included", &Language::included)
        .field("languageName", &Language::languageName)
        .field("nativeName", &Language::nativeName)
        .field("mainFont", &Language::mainFont)
        .field("mainGlyphFont", &Language::mainGlyphFont)
        .field("mainGlyphFontShadowMaterial", &Language::mainGlyphFontShadowMaterial)
        .field("adjustMainFontSize", &Language::adjustMainFontSize)
        .field("languageItems", &Language::languageItems);
    // The early order matters to StringReplace, which looks for the manager's Instance once, on
    // its first frame. A label that found none would not be added to the manager and would go on
    // showing the scene's text after a language change.
    r.component<LanguageManager>("LanguageManager")
        .order(managerOrder)
        .field("UseSavedLanguageSelection", &LanguageManager::UseSavedLanguageSelection)
        .field("AutoDetectLanguage", &LanguageManager::AutoDetectLanguage)
        .field("Languages", &LanguageManager::Languages)
        .field("currentLanguage", &LanguageManager::currentLanguage)
        .method("SwitchLanguage", &LanguageManager::SwitchLanguage);
    // The label itself is not a field, since findTarget looks for it on the same object.
    // SwitchText keeps an int parameter that it ignores, so a caller by name still has to fit that
    // signature.
    r.component<StringReplace>("StringReplace")
        .field("useShadow", &StringReplace::useShadow)
        .field("key", &StringReplace::key)
        .method("SwitchText", &StringReplace::SwitchText);
    // With no fields listed, nothing on the button can be preset through this entry; only its
    // method is reachable by name.
    r.component<LanguageButton>("LanguageButton")
        .method("SwitchLanguage", &LanguageButton::SwitchLanguage);

    using Menu = MainMenuManager;
    // The alias shortens the C++ side only; the registered names keep the full class name.
    // SlideToNext's defaultState and targetState are of this type as well, so a change to these
    // names affects both components.
    r.enumeration<Menu::MenuStates>("MainMenuManager.MenuStates",
                                    {{"MainMenu", Menu::MenuStates::MainMenu},
                                     {"LevelSelect", Menu::MenuStates::LevelSelect},
                                     {"Settings", Menu::MenuStates::Settings},
                                     {"Legal", Menu::MenuStates::Legal}});
    // The legal toggles, the Accept button and the amulet fields are private and depend on the
    // friend declaration. The cast picks the int version of SwitchMenuState over the one taking
    // MenuStates, which SlideToNext calls directly. CanOpenLevels is public but not listed,
    // because it changes during play: ScrollRectSnap clears it when a drag starts to scroll and
    // sets it when the glide ends.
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
    // The link between menu and glow is held on both sides, here and in the menu's amuletGlows.
    // The two are registered separately, and filling in one does not fill in the other here.
    r.component<AmuletGlow>("AmuletGlow")
        .field("mainMenuManager", &AmuletGlow::mainMenuManager)
        .field("Player", &AmuletGlow::Player)
        .method("ButtonPressed", &AmuletGlow::ButtonPressed)
        .method("Unlock", &AmuletGlow::Unlock);
    // Only data is listed, so no method of this component can be called by name.
    r.component<WorldButton>("WorldButton")
        .field("WorldText", &WorldButton::WorldText)
        .field("unlocked", &WorldButton::unlocked);
    // The three methods are separate entries, so selecting a level, continuing and starting over
    // can each be bound on their own.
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
    // No methods are listed because onFrame polls the input and calls StartDrag and EndDrag
    // itself. Without a panel no drag begins, and without a center the strip aligns to x = 0.
    // maxVelocity must not be negative, since std::clamp needs its lower bound, -maxVelocity, not
    // to exceed the upper one.
    r.component<ScrollRectSnap>("ScrollRectSnap")
        .field("mainMenuManager", &ScrollRectSnap::mainMenuManager)
        .field("panel", &ScrollRectSnap::panel)
        .field("center", &ScrollRectSnap::center)
        .field("lerpTimes", &ScrollRectSnap::lerpTimes)
        .field("maxVelocity", &ScrollRectSnap::maxVelocity);
    // Unlike ScrollRectSnap, this component has no frame callback, so the three methods have to be
    // called from outside, in order: StartDrag, which records the start and zeroes the progress,
    // then Dragging for each movement, then EndDrag, which compares the last two positions.
    // animationClipName is what Dragging plays on layer 0. Set forward to false for a transition
    // that advances towards larger x.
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
