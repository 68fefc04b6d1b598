// The audio manager: volumes, songs and their parameters, ambient pulses, one-shot effects.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/null/NullAudioOutput.h"
#include "support/TestWorld.h"

namespace sl {
namespace {

struct ManagerWorld {
    test::TestWorld tw;
    AudioManager* manager = nullptr;

    explicit ManagerWorld(const std::function<void(World&)>& before = nullptr) {
        if (before) before(tw.world());
        GameObject& o = tw->createObject("Audio");
        manager = &o.addComponent<AudioManager>();
        tw.step();
    }
    AudioSystem& audio() { return tw->system<AudioSystem>(); }
    float bus(const char* path) { return audio().bus(path).volume(); }
    NullAudioOutput& notes() { return static_cast<NullAudioOutput&>(audio().output()); }
};

TEST(AudioManager, FirstStartWithoutSettingsPlaysBothBusesAtFullVolume) {
    ManagerWorld w;
    EXPECT_FLOAT_EQ(w.manager->MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(w.manager->SoundFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 1.0f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 1.0f);
}

TEST(AudioManager, StoredVolumesReachTheBusesWithoutTheMusicFactor) {
    ManagerWorld w([](World& world) {
        world.settings().setFloat("Music", 0.6f);
        world.settings().setFloat("SoundFX", 0.4f);
    });
    EXPECT_FLOAT_EQ(w.manager->MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 0.6f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 0.4f);
}

TEST(AudioManager, MusicSliderStoresTheValueAndSetsTheBusToThirtyFivePercentOfIt) {
    ManagerWorld w;
    w.manager->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("Music", -1), 0.5f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 0.175f);
    w.manager->setSoundFXVolume(0.25f);
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("SoundFX", -1), 0.25f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/SFX"), 0.25f);
}

TEST(AudioManager, SilentManagerStillStoresVolumesButTouchesNoBus) {
    ManagerWorld w;
    w.manager->allowSonorCalls = false;
    w.manager->setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(w.tw->settings().getFloat("Music", -1), 0.2f);
    EXPECT_FLOAT_EQ(w.bus("bus:/Master/Music"), 1.0f);
    w.manager->PlaySoundEffect("event:/SFX/InGame/Tap");
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

TEST(AudioManager, SecondCopyDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    ManagerWorld w;
    Ref<GameObject> other = &w.tw->createObject("Audio2");
    other->addComponent<AudioManager>();
    w.tw.step();
    EXPECT_FALSE(other);
    EXPECT_EQ(AudioManager::Instance.get(), w.manager);
    EXPECT_TRUE(w.manager->gameObject().scene()->persistent());
}

TEST(AudioManager, OneShotEffectStartsWithItsParameterAndIsReleased) {
    ManagerWorld w;
    std::vector<nlohmann::ordered_json> started;
    w.tw->events().addListener([&](const nlohmann::ordered_json& e) {
        if (e["kind"] == "soundStarted") started.push_back(e);
    });
    w.manager->PlaySoundEffect("event:/SFX/InGame/Pad Open", "Pitch", 0.2f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["path"], "event:/SFX/InGame/Pad Open");
    EXPECT_FLOAT_EQ(started[0]["parameters"]["Pitch"].get<float>(), 0.2f);
    bool released = false;
    for (const auto& n : w.notes().notes()) released = released || n.kind == AudioNote::Kind::Released;
    EXPECT_TRUE(released);
    w.tw.step(120);
    EXPECT_EQ(w.audio().instanceCount(), 0u);
}

}  // namespace
}  // namespace sl
