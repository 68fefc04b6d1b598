// Registration of the audio subsystem's types.
#include "GameTypes.h"
#include "audio/AudioManager.h"
#include "audio/SoundOnShow.h"
#include "platform/Registry.h"

namespace sl {

namespace {
// Looked up by others on creation, so it comes first.
constexpr int managerOrder = -100;
}  // namespace

// The quoted names are how data reaches these members, so they must stay as they are when a C++
// member is renamed. The cast picks the PlaySoundEffect signature that takes one string.
void registerAudioTypes(Registry& r) {
    r.component<AudioManager>("AudioManager")
        .order(managerOrder)
        .field("allowSonorCalls", &AudioManager::allowSonorCalls)
        .field("IntroMusic", &AudioManager::IntroMusic)
        .field("OutroMusic", &AudioManager::OutroMusic)
        .field("CreditMusic", &AudioManager::CreditMusic)
        .field("GoldMusic", &AudioManager::GoldMusic)
        .field("masterVolume", &AudioManager::masterVolume)
        .method("PlaySoundEffect", static_cast<void (AudioManager::*)(const std::string&)>(
                                       &AudioManager::PlaySoundEffect))
        .method("LevelStartActions", &AudioManager::LevelStartActions)
        .method("NonLevelActions", &AudioManager::NonLevelActions)
        .method("StopCurrentSong", &AudioManager::StopCurrentSong)
        .method("MarkSongComplete", &AudioManager::MarkSongComplete);
    // No order is given here, unlike the manager's -100. SoundOnShow::onEnable looks up
    // AudioManager::Instance and stays silent when it is null, so the manager has to be there
    // first.
    r.component<SoundOnShow>("SoundOnShow").field("sound", &SoundOnShow::sound);
}

}  // namespace sl
