// The audio manager: the singleton through which the game plays all sound. It keeps one song
// at a time (a level's or a story scene's music) steered by its parameters "Layer", "Solve",
// "Ending", "Env" and "Env_Rotate", plays one-shot effects, and keeps the user's music and
// effects volumes in the settings store.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/audio/AudioSystem.h"

namespace sl {

class Registry;
void registerAudioTypes(Registry& r);

class AudioManager : public Component {
public:
    struct Song {
        EventInstance songEvent;
        std::string songName;  // the event path it was started from
        bool completed = false;
        void StopSong(bool fadeOut);
    };

    static Ref<AudioManager> Instance;

    bool allowSonorCalls = true;
    std::string IntroMusic, OutroMusic, CreditMusic, GoldMusic;

private:
    Bus SFX, Music;
    float masterVolume = 1;
    int envLayer = 0, envLayerPrevious = 0;
    int envSimpleLayer = 0, envSimpleLayerPrevious = 0;
    std::vector<Song> songsPlaying;
    float musicVolume = 1;
    float soundFXVolume = 1;

public:
    float MusicVolume() const { return musicVolume; }
    void setMusicVolume(float v);
    float SoundFXVolume() const { return soundFXVolume; }
    void setSoundFXVolume(float v);
    void setPauseInGameAudio(bool v);
    void setMusicLayer(int v);
    void setEnvLayer(int v);
    void setEnvSimpleLayer(int v);
    void setEndingLayer(int v);

    void LevelStartActions();
    void NonLevelActions();
    void StartSong(const std::string& _name, float _layer, float _solve);
    void StopCurrentSong(bool fadeOut);
    void MarkSongComplete();
    void PlaySoundEffect(const std::string& name);
    void PlaySoundEffect(const std::string& name, const std::string& parameter,
                         float parameterValue);
    void RandomEnvLayer(int RandomStart, int RandomEnd);

    // Read-outs for the interface and tests.
    const std::vector<Song>& SongsPlaying() const { return songsPlaying; }
    int EnvLayer() const { return envLayer; }
    int EnvSimpleLayer() const { return envSimpleLayer; }

    void onCreate() override;
    void onFirstFrame() override;

private:
    friend void registerAudioTypes(Registry& r);

    AudioSystem& audio() const;
    bool songPlaying() const { return !songsPlaying.empty(); }
    Sequence Pulse(std::string parameter, int value);
    // The phone check of the first frame: Bluetooth output wants the audio-track output mode.
    void CheckPhoneAudioRouting();
};

}  // namespace sl
