// The audio manager: volumes, songs and their parameters, ambient pulses, one-shot effects.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Random.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "support/TestWorld.h"

namespace sl {
namespace {

// One audio manager in an otherwise empty world, already stepped once when a test gets it.
struct ManagerWorld {
    test::TestWorld tw;
    AudioManager* manager = nullptr;

    // The hook runs before the manager exists, so settings or phone routing written there are in
    // place when the manager first reads them. Setting them after construction would test a later
    // change, not the start.
    explicit ManagerWorld(const std::function<void(World&)>& before = nullptr) {
        if (before) before(tw.world());
        GameObject& o = tw->createObject("Audio");
        manager = &o.addComponent<AudioManager>();
        tw.step();
    }
    AudioSystem& audio() { return tw->system<AudioSystem>(); }
    float bus(const char* path) { return audio().bus(path).volume(); }
    // The cast is unchecked. It holds only while the world's output is the null one, so a test
    // that installs another output must not call this.
    NullAudioOutput& notes() { return static_cast<NullAudioOutput&>(audio().output()); }
};

// Checks the shipped prefab against the world's own bank: a song path in the prefab that the bank
// does not know gives a null event here. Only fields are read, so the world needs no step.
TEST(AudioManager, PrefabCarriesTheStorySongsOfTheBank) {
    test::TestWorld tw;
    std::string error;
    GameObject* o = spawnPrefab(tw.world(), "managers/audio", nullptr, error);
    ASSERT_NE(o, nullptr) << error;
    AudioManager* m = o->getComponent<AudioManager>();
    ASSERT_NE(m, nullptr);
    const SoundBank& bank = tw->system<AudioSystem>().bank();
    for (const std::string* song : {&m->IntroMusic, &m->OutroMusic, &m->CreditMusic, &m->GoldMusic})
        EXPECT_NE(bank.event(*song), nullptr) << *song;
}

TEST(AudioManager, FirstStartWithoutSettingsPlaysBothBusesAtFullVolume) {
    ManagerWorld w;
    EXPECT_FLOAT_EQ(w.manager->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(w.manager->SoundFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 1.0f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 1.0f);
}

// Volumes loaded at the start go to the buses as they are. Moving the slider to 0.6 would instead
// set the music bus to 0.6 * 0.35 = 0.21, so the two ways in must not be merged without care.
TEST(AudioManager, StoredVolumesReachTheBusesWithoutTheMusicFactor) {
    ManagerWorld w([](World& world) {
        world.settings().setFloat("Music", 0.6f);
        world.settings().setFloat("SoundFX", 0.4f);
    });
    EXPECT_FLOAT_EQ(w.manager->MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 0.6f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 0.4f);
}

// The clamp applies to both settings as they are read at the start: 3e38, still a finite float,
// and 1.5 become 1, -7 becomes 0, and 0.25 passes unchanged. The getters and the buses must agree
// on the clamped value.
TEST(AudioManager, StoredVolumesOutsideZeroToOneAreClamped) {
    struct Case {
        float stored, volume;
    };
    // A huge stored value silenced the mix or clipped it; a negative one inverted it.
    for (const Case c : {Case{3e38f, 1}, Case{-7, 0}, Case{1.5f, 1}, Case{0.25f, 0.25f}}) {
        ManagerWorld w([&](World& world) {
            world.settings().setFloat("Music", c.stored);
            world.settings().setFloat("SoundFX", c.stored);
        });
        EXPECT_FLOAT_EQ(w.manager->MusicVolume(), c.volume) << c.stored;
        EXPECT_FLOAT_EQ(w.manager->SoundFXVolume(), c.volume) << c.stored;
        EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), c.volume) << c.stored;
        EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), c.volume) << c.stored;
    }
}

TEST(AudioManager, MusicSliderStoresTheValueAndSetsTheBusToThirtyFivePercentOfIt) {
    ManagerWorld w;
    w.manager->setMusicVolume(0.5f);
    // The fallback of -1 lies outside the volume range, so a missing setting cannot pass for a
    // stored one.
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("Music", -1), 0.5f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 0.175f);
    w.manager->setSoundFXVolume(0.25f);
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("SoundFX", -1), 0.25f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 0.25f);
}

// The flag cuts off the sound calls but not the settings. The music bus stays at the 1 it got at
// the start, where an active manager would have set 0.2 * 0.35 = 0.07.
TEST(AudioManager, SilentManagerStillStoresVolumesButTouchesNoBus) {
    ManagerWorld w;
    w.manager->allowSonorCalls = false;
    w.manager->setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("Music", -1), 0.2f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 1.0f);
    w.manager->PlaySoundEffect("event:/SFX/InGame/Tap");
    // No instance is even created, so nothing is left behind that would have to be released.
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

TEST(AudioManager, SecondCopyDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    ManagerWorld w;
    // A weak reference is held instead of a plain one because the object is expected to vanish; it
    // turns false when the object is destroyed.
    Ref<GameObject> other = &w.tw->createObject("Audio2");
    other->addComponent<AudioManager>();
    // The second manager removes its whole object, not just its component, and the check below
    // looks at the result after this step.
    w.tw.step();
    EXPECT_FALSE(other);
    EXPECT_EQ(AudioManager::Instance.get(), w.manager);
    // The surviving manager has been moved to a persistent scene, which is what keeps it through
    // scene loads.
    EXPECT_TRUE(w.manager->gameObject().scene()->persistent());
}

TEST(AudioManager, OneShotEffectStartsWithItsParameterAndIsReleased) {
    ManagerWorld w;
    std::vector<nlohmann::ordered_json> started;
    // The listener must be in place before the effect is played, since the event is sent during
    // that call and no step follows before the count is checked.
    w.tw->events().addListener([&](const nlohmann::ordered_json& e) {
        if (e["kind"] == "soundStarted") started.push_back(e);
    });
    w.manager->PlaySoundEffect("event:/SFX/InGame/Pad Open", "Pitch", 0.2f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["path"], "event:/SFX/InGame/Pad Open");
    EXPECT_FLOAT_EQ(started[0]["parameters"]["Pitch"].get<float>(), 0.2f);
    // The release is looked for before the world steps, so it has to come from the call itself:
    // the manager starts the effect and gives up its handle at once, leaving the instance to free
    // itself when it ends.
    bool released = false;
    for (const auto& n : w.notes().notes())
        released = released || n.kind == AudioNote::Kind::Released;
    EXPECT_TRUE(released);
    // At 60 frames a second this is two seconds, long enough for the effect to end and the
    // released instance to disappear.
    w.tw.step(120);
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

// A level scene in code: the three managers, a catalogue of one world whose level 1 plays
// "event:/Music/World1_1" and level 2 "event:/Music/World2_1", and checkpoints of the modes
// given.
struct LevelWorld {
    test::TestWorld tw;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    AudioManager* audio = nullptr;
    CheckpointManager* manager = nullptr;
    std::vector<Checkpoint*> checkpoints;

    // Builds the scene in two parts, managers first and then the level with its checkpoints,
    // because the level's components may look for the managers when they become active.
    explicit LevelWorld(const std::vector<Checkpoint::CheckpointModes>& modes) {
        GameObject& singletons = tw->createObject("Managers");
        // The object stays inactive while the catalogue is filled, so the managers become active
        // with the world and level lists already complete.
        singletons.setActive(false);
        game = &singletons.addComponent<GameManager>();
        levels = &singletons.addComponent<LevelManager>();
        audio = &singletons.addComponent<AudioManager>();
        levels->WorldList.resize(1);
        levels->WorldList[0].LevelList.resize(2);
        levels->WorldList[0].LevelList[0].music = "event:/Music/World1_1";
        levels->WorldList[0].LevelList[1].music = "event:/Music/World2_1";
        singletons.setActive(true);
        // World and level numbers count from 1 while the lists count from 0: loadedLevel 1 means
        // LevelList[0], whose song is "event:/Music/World1_1".
        game->loadedWorld = 1;
        game->loadedLevel = 1;
        game->setGameState(GameManager::GameStates::InGame);

        GameObject& level = tw->createObject("Level");
        level.setActive(false);
        manager =
            &tw->createObject("Checkpoints", &level.transform()).addComponent<CheckpointManager>();
        // The order of the modes is the order of the checkpoints, and the counter given to enter()
        // is one more than the index: counter 3 stands for checkpoints[2], and 0 for no checkpoint
        // reached.
        for (auto mode : modes) {
            auto& c = tw->createObject("Checkpoint", &level.transform()).addComponent<Checkpoint>();
            c.checkpointMode = mode;
            manager->checkpoints.emplace_back(&c);
            checkpoints.push_back(&c);
        }
        level.setActive(true);
        tw.step();
    }
    // Entering the level at counter c, as the level scene's reset does.
    void enter(int c) {
        // The counter has to be set first, because LevelStartActions derives the song's Layer and
        // Solve from it.
        game->CurrentCheckpoint = c;
        audio->LevelStartActions();
    }
    // Uses at(), so it throws when no song plays; the tests assert the list's size first where
    // that could happen. The reference points into the manager's list, so copy songEvent to keep
    // hold of a song that may be replaced.
    const AudioManager::Song& song() const { return audio->SongsPlaying().at(0); }
};

using Mode = Checkpoint::CheckpointModes;

TEST(AudioManagerLevels, EnteringALevelStartsItsSongWithLayerAndSolveFromTheCheckpoint) {
    struct Case {
        int counter;
        float layer, solve;
    };
    // Six checkpoints, the last one the door: index 4 and 5 bring in the second layer.
    for (const Case c :
         {Case{0, 0, 0}, Case{3, 0, 0}, Case{4, 0, 0}, Case{5, 1, 0}, Case{6, 1, 1}}) {
        // Counter 4 means index 3, still the first layer; counter 5 means index 4 and brings in
        // Layer 1; counter 6 is the door at index 5 and also sets Solve to 1.
        LevelWorld w(
            {Mode::runes, Mode::runes, Mode::basic, Mode::runes, Mode::runes, Mode::exitDoor});
        w.enter(c.counter);
        ASSERT_EQ(w.audio->SongsPlaying().size(), 1u);
        EXPECT_EQ(w.song().songName, "event:/Music/World1_1");
        EXPECT_EQ(w.song().songEvent.getParameter("Layer"), c.layer) << "counter " << c.counter;
        EXPECT_EQ(w.song().songEvent.getParameter("Solve"), c.solve) << "counter " << c.counter;
        EXPECT_EQ(w.song().songEvent.state(), PlaybackState::Playing);
    }
}

// A song survives a second entry if the level still asks for the same one, it is not marked
// complete and its state suits the checkpoint. At the door, the third checkpoint here, that means
// it must already be solved or playing its ending.
TEST(AudioManagerLevels, ASongIsKeptOrRestartedAsTheLevelIsEnteredAgain) {
    struct Case {
        const char* what;
        std::function<void(LevelWorld&)> change;  // between the two entries
        int secondCounter;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"same level, same kind of checkpoint", nullptr, 2, true},
        {"another level's song", [](LevelWorld& w) { w.game->loadedLevel = 2; }, 1, false},
        {"song marked complete", [](LevelWorld& w) { w.audio->MarkSongComplete(); }, 1, false},
        {"now at the door, song not in its solve state", nullptr, 3, false},
        {"now at the door, song playing its ending 1",
         [](LevelWorld& w) { w.audio->setEndingLayer(1); }, 3, true},
    };
    for (const Case& c : cases) {
        LevelWorld w({Mode::runes, Mode::runes, Mode::exitDoor});
        w.enter(1);
        // The handle is copied because the manager may drop the song on the next entry, and the
        // old instance is still needed for the comparison and for watching its fade.
        const EventInstance first = w.song().songEvent;
        // Rows without a change leave the function empty, and calling an empty std::function
        // throws.
        if (c.change) c.change(w);
        w.enter(c.secondCounter);
        ASSERT_EQ(w.audio->SongsPlaying().size(), 1u) << c.what;
        // Compares the instances, not the names: a restart of the same song has the same name but
        // must count as a new one.
        EXPECT_EQ(w.song().songEvent == first, c.kept) << c.what;
        if (!c.kept) {
            // The old song fades out and frees itself.
            EXPECT_EQ(first.state(), PlaybackState::Stopping) << c.what;
            // Two seconds of frames let the fade run out. The handle then turns invalid, which
            // shows that the manager released the old song as well as stopping it.
            w.tw.step(120);
            EXPECT_FALSE(first.isValid()) << c.what;
        }
    }
}

// Completes the door row of the table above: there the old instance must go, here its replacement
// must be the same song with Solve at 1 from the start.
TEST(AudioManagerLevels, DoorCheckpointAfterAnotherRestartsTheSongInItsSolveState) {
    LevelWorld w({Mode::runes, Mode::runes, Mode::exitDoor});
    w.enter(1);
    EXPECT_EQ(w.song().songEvent.getParameter("Solve"), 0.0f);
    w.enter(3);
    EXPECT_EQ(w.song().songEvent.getParameter("Solve"), 1.0f);
    EXPECT_EQ(w.song().songName, "event:/Music/World1_1");
}

TEST(AudioManagerLevels, WithoutTheCatalogueNeitherSceneKindStartsASong) {
    LevelWorld w({Mode::exitDoor});
    w.tw->destroy(*w.levels);
    // Makes sure the singleton is really gone; otherwise the entry below would find the catalogue
    // and start a song after all.
    ASSERT_FALSE(LevelManager::Instance);
    // Both ways of starting music are tried in turn, the level entry and then the menu, and
    // neither may touch the missing catalogue.
    w.enter(1);
    w.game->setGameState(GameManager::GameStates::MainMenu);
    w.audio->NonLevelActions();
    EXPECT_TRUE(w.audio->SongsPlaying().empty());
}

// Story scenes take their song from the manager's own fields, while the menu looks up the last
// opened level in the catalogue.
TEST(AudioManagerLevels, OtherScenesStartTheirMusicUnlessASongPlays) {
    struct Case {
        GameManager::GameStates state;
        const char* song;  // "" = none
    };
    const std::vector<Case> cases = {
        {GameManager::GameStates::MainMenu, "event:/Music/World2_1"},
        {GameManager::GameStates::Intro, "event:/Music/Intro"},
        {GameManager::GameStates::Outro, "event:/Music/Outro"},
        {GameManager::GameStates::Credits, "event:/Music/Credits"},
        {GameManager::GameStates::Gold, "event:/Music/Gold"},
        {GameManager::GameStates::InGame, ""},
    };
    for (const Case& c : cases) {
        LevelWorld w({Mode::exitDoor});
        w.audio->IntroMusic = "event:/Music/Intro";
        w.audio->OutroMusic = "event:/Music/Outro";
        w.audio->CreditMusic = "event:/Music/Credits";
        w.audio->GoldMusic = "event:/Music/Gold";
        // Last opened is level 2 while the loaded level stays 1. The menu must therefore play
        // "event:/Music/World2_1"; getting "event:/Music/World1_1" would mean it had used the
        // loaded level.
        w.levels->setLastWorldOpened(1);
        w.levels->setLastLevelOpened(2);
        w.game->setGameState(c.state);
        w.audio->NonLevelActions();
        if (*c.song == 0) {
            EXPECT_TRUE(w.audio->SongsPlaying().empty());
            continue;
        }
        ASSERT_EQ(w.audio->SongsPlaying().size(), 1u) << c.song;
        EXPECT_EQ(w.song().songName, c.song);
        EXPECT_EQ(w.song().songEvent.getParameter("Layer"), 0.0f);
        EXPECT_EQ(w.song().songEvent.getParameter("Solve"), 0.0f);
    }
}

// The menu keeps whatever song is playing, so coming back from a level does not cut the music.
// Comparing instances also catches a restart of the same song.
TEST(AudioManagerLevels, ReturningToTheMenuWithTheLevelSongPlayingStartsNoNewSong) {
    LevelWorld w({Mode::runes, Mode::exitDoor});
    w.enter(1);
    const EventInstance levelSong = w.song().songEvent;
    w.game->setGameState(GameManager::GameStates::MainMenu);
    w.audio->NonLevelActions();
    ASSERT_EQ(w.audio->SongsPlaying().size(), 1u);
    EXPECT_TRUE(w.song().songEvent == levelSong);
}

// The upper bound is exclusive, and each range is chosen so that one value is left. After 1 and 2,
// the range (1, 4) offers 1, 2 and 3 and must give 3. After 3 and 1, the range (1, 3) must give 2.
// The range (5, 6) holds only 5.
TEST(AudioManagerLevels, RandomEnvLayerNeverRepeatsTheLastValuesItMustAvoid) {
    LevelWorld w({Mode::exitDoor});
    // Since the result may not depend on the seed, forty seeds make it unlikely that a wrong pick
    // goes unnoticed.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        w.tw->random().reseed(seed);
        w.audio->setEnvLayer(1);
        w.audio->setEnvLayer(2);
        w.audio->RandomEnvLayer(1, 4);
        EXPECT_EQ(w.audio->EnvLayer(), 3) << "seed " << seed;
        w.audio->setEnvLayer(1);
        w.audio->RandomEnvLayer(1, 3);
        EXPECT_EQ(w.audio->EnvLayer(), 2) << "seed " << seed;
        w.audio->RandomEnvLayer(5, 6);
        EXPECT_EQ(w.audio->EnvLayer(), 5) << "seed " << seed;
    }
}

// A pulse sends a value and shortly afterwards sends zero, so the song reacts once and is ready
// for the next pulse.
TEST(AudioManagerLevels, EnvLayerPulsesTheSongParameterAndNegativeValuesSendZero) {
    LevelWorld w({Mode::exitDoor});
    w.enter(1);
    auto& notes = static_cast<NullAudioOutput&>(w.tw->system<AudioSystem>().output());
    // Drops the notes from starting the song, whose own parameters would otherwise appear in the
    // sent list.
    notes.clear();
    w.audio->setEnvLayer(-2);
    EXPECT_EQ(w.audio->EnvLayer(), 0);
    w.audio->setEnvSimpleLayer(2);
    EXPECT_EQ(w.song().songEvent.getParameter("Env_Rotate"), 2.0f);
    w.tw.step(6);  // past the 0.05 s pulse
    EXPECT_EQ(w.song().songEvent.getParameter("Env_Rotate"), 0.0f);
    std::vector<std::pair<std::string, float>> sent;
    for (const auto& n : notes.notes())
        if (n.kind == AudioNote::Kind::Parameter) sent.emplace_back(n.name, n.value);
    // The first two entries are sent at once, with -2 turned into 0; the last two are the resets
    // after the pulse. Env is reset although it was already 0, so two zeros for it are expected.
    const std::vector<std::pair<std::string, float>> expected = {
        {"Env", 0.0f}, {"Env_Rotate", 2.0f}, {"Env", 0.0f}, {"Env_Rotate", 0.0f}};
    EXPECT_EQ(sent, expected);
}

// The layer is brought into the range 0 to 1, so 3 gives 1 and -1 gives 0, while the ending number
// goes to the song unchanged.
TEST(AudioManagerLevels, MusicLayerAndEndingLayerSteerTheCurrentSong) {
    LevelWorld w({Mode::exitDoor});
    w.enter(1);
    w.audio->setMusicLayer(3);
    EXPECT_EQ(w.song().songEvent.getParameter("Layer"), 1.0f);
    w.audio->setMusicLayer(-1);
    EXPECT_EQ(w.song().songEvent.getParameter("Layer"), 0.0f);
    w.audio->setEndingLayer(2);
    EXPECT_EQ(w.song().songEvent.getParameter("Ending"), 2.0f);
}

// StartSong adds to the list without stopping what already plays, so two songs can run together
// and both have to be cleaned up.
TEST(AudioManagerLevels, StopCurrentSongStopsAndReleasesEverySongAndEmptiesTheList) {
    LevelWorld w({Mode::exitDoor});
    w.audio->StartSong("event:/Music/World1_1", 0, 0);
    w.audio->StartSong("event:/Music/World2_1", 1, 0);
    // Copies of the handles, since the list is emptied by the stop. Passing false asks for no
    // fade, so both are invalid without a step in between.
    const EventInstance a = w.audio->SongsPlaying()[0].songEvent;
    const EventInstance b = w.audio->SongsPlaying()[1].songEvent;
    w.audio->StopCurrentSong(false);
    EXPECT_TRUE(w.audio->SongsPlaying().empty());
    EXPECT_FALSE(a.isValid());  // stopped at once and released
    EXPECT_FALSE(b.isValid());
}

// Only the game manager is called here; the audio manager has to pass the pause on to the audio
// system, and lift it again, by itself.
TEST(AudioManagerLevels, PauseInGameAudioFollowsTheGamePause) {
    LevelWorld w({Mode::exitDoor});
    w.game->setPause(true);
    EXPECT_TRUE(w.tw->system<AudioSystem>().pausedAll());
    w.game->setPause(false);
    EXPECT_FALSE(w.tw->system<AudioSystem>().pausedAll());
}

// Either of the two routing flags is enough, but only from SDK level 24 on: 24 with one flag
// switches the output, while 23 with both does not, and neither does 28 with none.
TEST(AudioManager, BluetoothOnAPhoneChoosesTheAudioTrackOutput) {
    struct Case {
        PhoneAudioRouting routing;
        OutputMode expected;
    };
    const std::vector<Case> cases = {
        {PhoneAudioRouting{}, OutputMode::Default},  // not a phone
        {PhoneAudioRouting{24, true, false}, OutputMode::AudioTrack},
        {PhoneAudioRouting{30, false, true}, OutputMode::AudioTrack},
        {PhoneAudioRouting{23, true, true}, OutputMode::Default},
        {PhoneAudioRouting{28, false, false}, OutputMode::Default},
    };
    for (const Case& c : cases) {
        // The routing goes in through the hook because the manager chooses the output when it
        // starts.
        ManagerWorld w(
            [&](World& world) { world.system<AudioSystem>().setPhoneAudioRouting(c.routing); });
        EXPECT_EQ(w.audio().outputMode(), c.expected) << "SDK " << c.routing.sdkLevel;
    }
}

}  // namespace
}  // namespace sl
