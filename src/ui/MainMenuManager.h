// The menu scene: four screens (title, level select, settings, legal terms) switched through
// one animation controller; the level buttons built from the catalogue and the language
// buttons; the delayed start of a game or a level; the volume sliders; the terms that must be
// accepted once; the links; the hidden amulet codes; and the reset of progress, which asks first.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace sl {

class Animator;
class AmuletGlow;
class AudioManager;
class Button;
class LanguageButton;
class LevelButton;
class ScrollRectSnap;
class Slider;
class Text;
class Toggle;
class Registry;
void registerUiTypes(Registry& r);

class MainMenuManager : public Component {
public:
    enum class MenuStates { MainMenu = 0, LevelSelect = 1, Settings = 2, Legal = 3 };

private:
    MenuStates MenuState = MenuStates::MainMenu;

public:
    Ref<GameObject> mainMenuHighlight, levelSelectHighlight, settingsHighlight, legalHighlight;
    Ref<Text> playText;

private:
    bool canInteract = true;

public:
    bool CanOpenLevels = false;  // set on the first frame; false while the strip moves
    Ref<Animator> anim;
    Ref<ScrollRectSnap> scrollRectSnap;
    Ref<GameObject> levelSpacer;

private:
    std::vector<Ref<LevelButton>> levelButtons;

public:
    float buttonSpacing = 300;
    Ref<Slider> MusicSlider, SoundFXSlider;
    Ref<GameObject> languageButton;
    Ref<GameObject> languagePanel;

private:
    Ref<AudioManager> audioManager;

public:
    Ref<GameObject> Settings_Reset, Settings_ResetConfirm;

private:
    Ref<Toggle> PrivacyPolicy, TermsOfService;
    Ref<Button> Accept;
    std::vector<Ref<AmuletGlow>> amuletGlows;
    std::string amuletPressedSound, unlockSound;
    std::string unlockAllLevels, unlockAllCoins;
    float amuletTimeOutInterval = 0.5f;
    double amuletTimeOut = 0;
    std::string currentUnlockCode;

public:
    MenuStates State() const { return MenuState; }
    bool CanInteract() const { return canInteract; }
    // Stores v; the strip ignores drags while no level choice is accepted.
    void setCanInteract(bool v);
    const std::vector<Ref<LevelButton>>& LevelButtons() const { return levelButtons; }
    const std::string& CurrentUnlockCode() const { return currentUnlockCode; }

    void PlayButtonPressed();
    void SwitchMenuState(int target);
    void SwitchMenuState(MenuStates target);
    void UpdateLegalButtons();
    void AcceptLegalTerms();
    void UpdateMusicVolume();
    void UpdateSoundFXVolume();
    void LinkPressed(std::string link);
    void AmuletPressed(int player);
    Sequence WaitAndLoadLevel(int world, int level, bool resetCounters);

    // The settings screen's reset: ask, then wipe the progress (or think better of it).
    void AskResetProgress();
    void CancelResetProgress();
    void ResetProgress();

    void onFirstFrame() override;
    void onFrame() override;

private:
    friend void registerUiTypes(Registry& r);
    void BuildLevelButtons();
    void BuildLanguageButtons();
    bool GameStarted() const;
    Sequence AcceptedCode();
    void UnlockAllLevels();
    void UnlockAllCoins();
    void select(GameObject* highlight);
    void playSound(const std::string& event);
    // Marks the current language's button (its child "Current").
    void markCurrentLanguage();

    std::vector<Ref<LanguageButton>> languageButtons_;
};

}  // namespace sl
