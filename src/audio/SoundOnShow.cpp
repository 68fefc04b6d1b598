// Sounds of objects that are shown.
#include "audio/SoundOnShow.h"

#include "audio/AudioManager.h"

namespace sl {

void SoundOnShow::onEnable() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySoundEffect(sound);
}

}  // namespace sl
