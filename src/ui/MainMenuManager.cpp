// The menu scene's manager.
#include "ui/MainMenuManager.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Device.h"
#include "platform/Math.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "ui/AmuletGlow.h"
#include "ui/LanguageButton.h"
#include "ui/LanguageManager.h"
#include "ui/LevelButton.h"
#include "ui/ScrollRectSnap.h"
#include "ui/StringReplace.h"

namespace sl {

namespace {
constexpr const char* agreeKey = "Agree";
constexpr float startDelay = 0.6f;     // seconds between the choice and the scene load
constexpr float acceptedDelay = 0.5f;  // seconds before an accepted code shows
}  // namespace

// Changes to canInteract should go through here, since the strip is told the opposite value in the
// same step; setting the field alone would let the two drift apart.
void MainMenuManager::setCanInteract(bool v) {
    canInteract = v;
    // The strip holds still once a level has been chosen.
    if (ScrollRectSnap* strip = scrollRectSnap.get()) strip->setLevelSelected(!v);
}

void MainMenuManager::onFirstFrame() {
    audioManager = AudioManager::Instance;
    CanOpenLevels = true;
    if (AudioManager* audio = audioManager.get()) {
        // The sliders take their values from the audio manager without raising a change, so
        // opening the menu does not write the volumes back.
        if (Slider* s = MusicSlider.get()) s->setValueWithoutNotify(audio->MusicVolume());
        if (Slider* s = SoundFXSlider.get()) s->setValueWithoutNotify(audio->SoundFXVolume());
    }
    BuildLevelButtons();
    BuildLanguageButtons();
    if (GameStarted() && playText) {
        StringReplace* swap = playText->getComponent<StringReplace>();
        if (LanguageManager* languages = LanguageManager::Instance.get())
            playText->text = languages->GetLocalizedValue("Continue");
        if (swap) swap->setKey("Continue");
    }
    // A setting that was never stored reads as 0, so the terms come up until AcceptLegalTerms
    // stores 1.
    if (world().settings().getInt(agreeKey, 0) == 0) SwitchMenuState(MenuStates::Legal);
}

// Lays the levels of all worlds out in one row under the spacer, fills in each button and then
// moves the spacer so that the last opened level stands at the centre.
void MainMenuManager::BuildLevelButtons() {
    LevelManager* catalogue = LevelManager::Instance.get();
    RectTransform* spacer = levelSpacer ? levelSpacer->getComponent<RectTransform>() : nullptr;
    if (!catalogue || !spacer) return;
    const int found = catalogue->CollectablesFound();
    float x = 0;
    for (size_t wi = 0; wi < catalogue->WorldList.size(); ++wi) {
        LevelManager::World& w = catalogue->WorldList[wi];
        const int worldNumber = static_cast<int>(wi) + 1;
        // x advances in the loop header, so a button that could not be made still takes up its
        // place. With a spacing of 200 and three levels in world 1, world 2 starts at 600. The
        // centring at the end counts on this.
        for (int l = 1; l <= w.MaxLevel(); ++l, x += buttonSpacing) {
            std::string error;
            GameObject* copy =
                w.levelButton.empty()
                    ? nullptr
                    : spawnPrefab(world(), w.levelButton, &levelSpacer->transform(), error);
            LevelButton* b = copy ? copy->getComponent<LevelButton>() : nullptr;
            // Two failures meet here: the template could not be spawned, or it has no LevelButton.
            // In the second case a copy exists and has to be destroyed, or it would stay in the
            // row.
            if (!b) {
                world().log().write(
                    "Level button of world " + std::to_string(worldNumber) +
                    " not made: " + (error.empty() ? "its template has no LevelButton" : error));
                if (copy) world().destroy(*copy);
                continue;
            }
            // Levels count from 1 and the list from 0. The button keeps a pointer to this entry,
            // so the catalogue's lists must not be rebuilt while buttons are using them.
            LevelManager::Level& level = w.LevelList[static_cast<size_t>(l - 1)];
            levelButtons.emplace_back(b);
            b->mainMenuManager = this;
            if (Text* t = b->LevelText.get()) t->text = std::to_string(l);
            if (RectTransform* r = copy->getComponent<RectTransform>())
                r->anchoredPosition = Vec2(x, 0);
            const std::string name = LevelManager::SceneName(worldNumber, l);
            copy->setName(name);
            // Must be set before the gate setters and UpdateCollectables below, as they read the
            // picture and the found flags through it.
            b->level = &level;
            b->myWorld = worldNumber;
            b->myLevel = l;
            b->checkpointReached = level.checkpointReached;
            // A level with a coin price is gated by coins alone, whatever the level before it.
            // With 5 found and 8 required it stays shut and shows "5/8".
            if (level.requiresCoins) {
                if (found < level.coinsRequired) {
                    b->setCoinsNeeded(true);
                    if (Text* t = b->CoinsText.get())
                        t->text = std::to_string(found) + "/" + std::to_string(level.coinsRequired);
                } else {
                    b->setCoinsNeeded(false);
                }
            } else if (l > 1) {
                // The level before this one is at l - 2 in the list: level 3 looks at index 1. The
                // first level of a later world, if it has no coin price, gets no call here and
                // keeps the state of its template.
                b->setLocked(!w.LevelList[static_cast<size_t>(l - 2)].complete);
            } else if (worldNumber == 1) {
                b->setLocked(false);
            }
            b->UpdateCollectables();
            if (StringReplace* s = b->levelName.get()) s->setKey(name);
            if (StringReplace* s = b->worldName.get())
                s->setKey("World" + std::to_string(worldNumber));
        }
    }
    // The place in the row, counted from 0, of the last opened level. For level 3 of world 2,
    // after a world of 10 levels, k is 2 + 10 = 12; the spacer goes to -12 spacings and cancels
    // the button's own offset.
    int k = catalogue->LastLevelOpened() - 1;
    for (int wi = 1; wi < catalogue->LastWorldOpened(); ++wi)
        if (const LevelManager::World* earlier = catalogue->worldAt(wi)) k += earlier->MaxLevel();
    spacer->anchoredPosition = Vec2(-static_cast<float>(k) * buttonSpacing, 0);
}

void MainMenuManager::BuildLanguageButtons() {
    LanguageManager* languages = LanguageManager::Instance.get();
    GameObject* panel = languagePanel.get();
    GameObject* templ = languageButton.get();
    // The buttons are made only if the panel is showing at this moment.
    if (!languages || !panel || !templ || !panel->activeInHierarchy()) return;
    for (size_t i = 0; i < languages->Languages.size(); ++i) {
        const Language& l = languages->Languages[i];
        // Skipped languages still use up their index, so the i given to the button remains the
        // language's id in the full list.
        if (!l.included) continue;
        GameObject& copy = world().instantiate(*templ, &panel->transform());
        copy.setActive(true);
        copy.setName("Language_" + l.languageName);
        if (LanguageButton* b = copy.getComponent<LanguageButton>()) {
            b->setLanguageID(static_cast<int>(i));
            languageButtons_.emplace_back(b);
        }
        // The label is looked for at the first child of the first child. A template built
        // otherwise still gives a working button, with its text left alone.
        if (copy.childCount() == 0 || copy.child(0).childCount() == 0) continue;
        Text* label = copy.child(0).child(0).getComponent<Text>();
        if (!label) continue;
        label->text = l.nativeName;
        if (l.mainGlyphFont) label->font = l.mainGlyphFont;
        if (l.mainGlyphFontShadowMaterial) label->fontMaterial = l.mainGlyphFontShadowMaterial;
        // Both sizes are scaled by the language's factor and rounded to whole numbers, halves
        // going to the even one: 50 * 1.25 = 62.5 becomes 62, while 30 * 1.25 = 37.5 becomes 38.
        label->fontSize = static_cast<float>(roundHalfEven(label->fontSize * l.adjustMainFontSize));
        label->maxSize = static_cast<float>(roundHalfEven(label->maxSize * l.adjustMainFontSize));
    }
}

// Judges by the first level of the first world: finishing it or reaching a checkpoint in it counts
// as a start. An absent or empty catalogue means not started.
bool MainMenuManager::GameStarted() const {
    const LevelManager* catalogue = LevelManager::Instance.get();
    if (!catalogue || catalogue->WorldList.empty() || catalogue->WorldList[0].LevelList.empty())
        return false;
    const LevelManager::Level& first = catalogue->WorldList[0].LevelList[0];
    return first.complete || first.checkpointReached > 0;
}

void MainMenuManager::SwitchMenuState(int target) {
    // Takes the state as a plain number and ignores one out of range. Legal serves as the upper
    // bound, so it has to stay the highest of the states.
    if (target < 0 || target > static_cast<int>(MenuStates::Legal)) return;
    SwitchMenuState(static_cast<MenuStates>(target));
}

// The title, level and settings states each write both animator flags, so nothing is left on from
// the state before. Legal instead plays its animation directly and leaves the flags alone.
void MainMenuManager::SwitchMenuState(MenuStates target) {
    MenuState = target;
    Animator* a = anim.get();
    switch (target) {
        case MenuStates::MainMenu:
            if (a) {
                a->setFloat("Speed", 1);
                a->setBool("Levels", false);
                a->setBool("Settings", false);
            }
            select(mainMenuHighlight.get());
            break;
        case MenuStates::LevelSelect:
            if (a) {
                a->setFloat("Speed", 1);
                a->setBool("Levels", true);
                a->setBool("Settings", false);
            }
            select(levelSelectHighlight.get());
            break;
        case MenuStates::Settings:
            if (a) {
                a->setFloat("Speed", 1);
                a->setBool("Levels", false);
                a->setBool("Settings", true);
            }
            // Coming back to the settings puts away a reset question that was left open.
            if (GameObject* o = Settings_Reset.get()) o->setActive(true);
            if (GameObject* o = Settings_ResetConfirm.get()) o->setActive(false);
            select(settingsHighlight.get());
            break;
        case MenuStates::Legal:
            if (a) a->play("Legal Start", 0, 0);
            select(legalHighlight.get());
            break;
    }
}

void MainMenuManager::select(GameObject* highlight) {
    if (!highlight) return;
    if (Selectable* s = highlight->getComponent<Selectable>())
        world().system<UiSystem>().setSelected(s);
}

// Runs each frame, so the mark follows a switch of language however it was made. A child is
// touched only when its state differs.
void MainMenuManager::markCurrentLanguage() {
    const LanguageManager* languages = LanguageManager::Instance.get();
    if (!languages) return;
    for (const Ref<LanguageButton>& ref : languageButtons_) {
        LanguageButton* b = ref.get();
        if (!b) continue;
        const bool current = b->LanguageID() == languages->currentLanguage;
        for (const auto& child : b->gameObject().children())
            if (child->name() == "Current" && child->activeSelf() != current)
                child->setActive(current);
    }
}

void MainMenuManager::onFrame() {
    markCurrentLanguage();
    const Input& in = world().input();
    switch (MenuState) {
        case MenuStates::LevelSelect:
        case MenuStates::Settings:
            if (in.keyPressed(Key::Escape)) SwitchMenuState(MenuStates::MainMenu);
            break;
        case MenuStates::MainMenu:
            if (in.keyPressed(Key::Escape)) world().system<Device>().quit();
            // Digits entered too slowly are forgotten: once the time set by the last press has
            // passed, the entry is emptied before it is compared.
            if (time().time > amuletTimeOut) {
                currentUnlockCode.clear();
            } else if (!currentUnlockCode.empty() && currentUnlockCode == unlockAllLevels) {
                // AcceptedCode empties the entry before its first wait; otherwise the same code
                // would match again on later frames and start the unlock anew.
                startSequence(AcceptedCode());
                UnlockAllLevels();
            } else if (!currentUnlockCode.empty() && currentUnlockCode == unlockAllCoins) {
                startSequence(AcceptedCode());
                UnlockAllCoins();
            }
            break;
        case MenuStates::Legal:
            break;
    }
}

void MainMenuManager::AmuletPressed(int player) {
    if (AudioManager* audio = audioManager.get())
        audio->PlaySoundEffect(amuletPressedSound, "Pitch", static_cast<float>(player) * 0.1f);
    // Each press starts the time limit afresh, so it is the pause between presses that counts and
    // not the length of the whole code.
    amuletTimeOut = time().time + amuletTimeOutInterval;
    // The number is added as text: pressing 2 and then 1 makes "21". The same number sets the
    // pitch, here 0.2 and then 0.1.
    currentUnlockCode += std::to_string(player);
}

// Only the sound and the glow wait for the delay; the unlocking itself is done by onFrame beside
// this sequence.
Sequence MainMenuManager::AcceptedCode() {
    currentUnlockCode.clear();
    co_await waitSeconds(acceptedDelay);
    playSound(unlockSound);
    for (const Ref<AmuletGlow>& amulet : amuletGlows)
        if (AmuletGlow* g = amulet.get()) g->Unlock();
}

// Levels with a coin price are not marked complete, and their buttons keep the coin gate, since
// setLocked does not touch it. The catalogue is changed first, then the buttons, and then it is
// saved.
void MainMenuManager::UnlockAllLevels() {
    LevelManager* catalogue = LevelManager::Instance.get();
    if (!catalogue) return;
    for (LevelManager::World& w : catalogue->WorldList)
        for (LevelManager::Level& level : w.LevelList)
            if (!level.requiresCoins) level.complete = true;
    for (const Ref<LevelButton>& b : levelButtons)
        if (LevelButton* button = b.get()) button->setLocked(false);
    catalogue->SaveData();
}

void MainMenuManager::UnlockAllCoins() {
    LevelManager* catalogue = LevelManager::Instance.get();
    if (!catalogue) return;
    // The flags are filled before the buttons are refreshed, because UpdateCollectables reads them
    // through the button's level.
    for (LevelManager::World& w : catalogue->WorldList)
        for (LevelManager::Level& level : w.LevelList)
            std::fill(level.collectablesFound.begin(), level.collectablesFound.end(), true);
    for (const Ref<LevelButton>& b : levelButtons)
        if (LevelButton* button = b.get()) {
            // The gates open without a new count against each price.
            button->setCoinsNeeded(false);
            button->UpdateCollectables();
        }
    catalogue->SaveData();
}

// A started game goes on with the last opened level at its checkpoint; otherwise world 1, level 1
// is noted as loaded and the intro scene is opened.
void MainMenuManager::PlayButtonPressed() {
    // Not before the terms are accepted, and once only.
    if (MenuState == MenuStates::Legal || !canInteract) return;
    // Comes before the delayed load, so that a second press during the wait ends at the check
    // above.
    setCanInteract(false);
    if (Animator* a = anim.get()) a->setBool("Continue", true);
    GameManager* game = GameManager::Instance.get();
    LevelManager* catalogue = LevelManager::Instance.get();
    if (game && catalogue)
        if (const LevelManager::Level* last = catalogue->LastLevel())
            game->CurrentCheckpoint = last->checkpointReached;
    if (GameStarted() && catalogue) {
        if (game) {
            game->loadedWorld = catalogue->LastWorldOpened();
            game->loadedLevel = catalogue->LastLevelOpened();
        }
        // The false keeps the solving time and the restart count, whereas a level picked from the
        // strip sets both to 0.
        startSequence(
            WaitAndLoadLevel(catalogue->LastWorldOpened(), catalogue->LastLevelOpened(), false));
    } else {
        if (game) {
            game->loadedWorld = 1;
            game->loadedLevel = 1;
        }
        // The menu's song fades with the screen, so that the intro starts its own.
        if (AudioManager* audio = audioManager.get()) audio->StopCurrentSong(true);
        // World 0 with level 0 is the pair that WaitAndLoadLevel turns into the intro scene.
        startSequence(WaitAndLoadLevel(0, 0, false));
    }
}

// Shared by the play button and the level buttons. The caller must already have set the game
// manager's world, level and checkpoint, as this sets none of them.
Sequence MainMenuManager::WaitAndLoadLevel(int worldNumber, int level, bool resetCounters) {
    // The screen fades out while the scene waits to load.
    if (Animator* a = anim.get()) a->setBool("Continue", true);
    co_await waitSeconds(startDelay);
    if (resetCounters)
        if (GameManager* game = GameManager::Instance.get()) {
            // The counters are cleared after the wait, just before the load.
            game->setTimeToSolve(0);
            game->setTimesRestarted(0);
        }
    const std::string scene = worldNumber == 0 && level == 0
                                  ? std::string("Intro")
                                  : LevelManager::SceneName(worldNumber, level);
    if (!world().scenes().loadScene(scene)) {
        // A scene that is not built yet: the menu comes back instead of waiting for ever.
        setCanInteract(true);
        if (Animator* a = anim.get()) a->setBool("Continue", false);
    }
}

void MainMenuManager::UpdateLegalButtons() {
    // A missing checkbox counts as not ticked, so Accept stays unusable without both.
    const bool both =
        PrivacyPolicy && TermsOfService && PrivacyPolicy->isOn() && TermsOfService->isOn();
    if (Button* b = Accept.get()) b->interactable = both;
}

// Checks the button's state itself, so a call that does not come from a tap cannot pass unticked
// boxes. The state is then set directly and not through SwitchMenuState, so that the animator gets
// "Agree" and none of the title's flags.
void MainMenuManager::AcceptLegalTerms() {
    if (Button* b = Accept.get(); b && !b->interactable) return;
    if (Animator* a = anim.get()) a->setInteger("Agree", 1);
    world().settings().setInt(agreeKey, 1);
    // The title shows again: the back key and the code entry work from here on.
    MenuState = MenuStates::MainMenu;
    select(mainMenuHighlight.get());
}

void MainMenuManager::UpdateMusicVolume() {
    // The opposite way to onFirstFrame: there the stored volume sets the slider, here the slider
    // sets the volume.
    if (AudioManager* audio = audioManager.get(); audio && MusicSlider)
        audio->setMusicVolume(MusicSlider->value());
}

void MainMenuManager::UpdateSoundFXVolume() {
    if (AudioManager* audio = audioManager.get(); audio && SoundFXSlider)
        audio->setSoundFXVolume(SoundFXSlider->value());
}

void MainMenuManager::LinkPressed(std::string link) {
    world().system<Device>().openAddress(link);
}

// The first of two steps: it swaps the reset button for the question and erases nothing.
// CancelResetProgress swaps them back, and ResetProgress carries it out.
void MainMenuManager::AskResetProgress() {
    if (GameObject* o = Settings_Reset.get()) o->setActive(false);
    if (GameObject* o = Settings_ResetConfirm.get()) o->setActive(true);
}

void MainMenuManager::CancelResetProgress() {
    if (GameObject* o = Settings_Reset.get()) o->setActive(true);
    if (GameObject* o = Settings_ResetConfirm.get()) o->setActive(false);
}

void MainMenuManager::ResetProgress() {
    if (LevelManager* catalogue = LevelManager::Instance.get()) catalogue->ResetProgress();
}

void MainMenuManager::playSound(const std::string& event) {
    // Uses the manager taken in onFirstFrame, so a call made before that, or in a scene without
    // audio, is silent.
    if (AudioManager* audio = audioManager.get()) audio->PlaySoundEffect(event);
}

}  // namespace sl
