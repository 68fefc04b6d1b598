// The audio manager.
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "checkpoints/Checkpoint.h"
#include "checkpoints/CheckpointManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace sl {

Ref<AudioManager> AudioManager::Instance;

namespace {
// The music bus plays quieter than the slider says; the effects bus follows it exactly.
constexpr float kMusicFactor = 0.35f;
}  // namespace

void AudioManager::Song::StopSong(bool fadeOut) {
    // A song whose event is not valid has nothing to stop or release.
    if (!songEvent.isValid()) return;
    songEvent.stop(fadeOut ? StopMode::AllowFadeOut : StopMode::Immediate);
    songEvent.release();
}

AudioSystem& AudioManager::audio() const {
    return world().system<AudioSystem>();
}

// The first manager stays for the whole game. One created later, while that one lives, removes its
// own game object and leaves the song list of the first alone.
void AudioManager::onCreate() {
    if (!Instance) {
        Instance = this;
        world().keepAcrossLoads(gameObject());
        songsPlaying = {};
    } else if (Instance.get() != this) {
        world().destroy(gameObject());
    }
}

void AudioManager::onFirstFrame() {
    Settings& settings = world().settings();
    // A stored volume is kept within 0..1: the file may hold any number.
    const auto stored = [&](const char* key) {
        const float v = settings.getFloat(key, 1.0f);
        // NaN has to be caught apart, as clamp would let it through. A stored 3 becomes 1, -0.5
        // becomes 0, and NaN or infinity becomes 1.
        return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    };
    // Read even when sound calls are off, so that the volumes shown to the user are still the
    // stored ones.
    soundFXVolume = stored("SoundFX");
    musicVolume = stored("Music");
    if (allowSonorCalls) {
        audio().bus("bus:/Master").setVolume(masterVolume);
        // The two volume setters work through the handles taken here, so they act on these buses
        // only from the first frame on.
        SFX = audio().bus("bus:/Master/SFX");
        SFX.setVolume(soundFXVolume);
        Music = audio().bus("bus:/Master/Music");
        // Without the music factor: the stored volume as it is, until the slider next moves.
        Music.setVolume(musicVolume);
        envLayer = envLayerPrevious = 0;
        envSimpleLayer = envSimpleLayerPrevious = 0;
    }
    CheckPhoneAudioRouting();
}

void AudioManager::CheckPhoneAudioRouting() {
    const PhoneAudioRouting routing = audio().phoneAudioRouting();
    // Below this level the output mode is left alone, whatever the Bluetooth state.
    if (routing.sdkLevel < 24) return;
    if (routing.bluetoothA2dpOn || routing.bluetoothScoOn)
        audio().setOutputMode(OutputMode::AudioTrack);
}

void AudioManager::setMusicVolume(float v) {
    world().settings().setFloat("Music", v);
    musicVolume = v;
    if (allowSonorCalls) Music.setVolume(v * kMusicFactor);
}

void AudioManager::setSoundFXVolume(float v) {
    world().settings().setFloat("SoundFX", v);
    soundFXVolume = v;
    if (allowSonorCalls) SFX.setVolume(v);
}

void AudioManager::LevelStartActions() {
    LevelManager* catalogue = LevelManager::Instance.get();
    if (!catalogue) return;
    LevelManager::Level* level = catalogue->CurrentLevel();
    if (!level) return;
    // The last two stages play the song's second layer; the door's stage its solve part.
    const CheckpointManager* checkpoints = CheckpointManager::Instance.get();
    const Checkpoint* current = checkpoints ? checkpoints->CurrentCheckpoint() : nullptr;
    float layer = 0, solve = 0;
    if (current) {
        const int index = current->CheckpointIndex();
        const int n = static_cast<int>(checkpoints->checkpoints.size());
        // With 5 checkpoints the limit is 2: index 2 still gives layer 0, index 3 gives layer 1.
        layer = index > n - 3 ? 1.0f : 0.0f;
        solve = current->checkpointMode == Checkpoint::CheckpointModes::exitDoor ? 1.0f : 0.0f;
    }
    // The song playing goes on if it is the level's and in the same part; else it stops.
    if (songPlaying()) {
        const Song& song = songsPlaying[0];
        // A song marked complete is started afresh even when the level asks for the same one.
        if (song.songName != level->music || song.completed) {
            StopCurrentSong(true);
        } else {
            const float playingSolve = song.songEvent.getParameter("Solve");
            const float ending = song.songEvent.getParameter("Ending");
            // The song also goes on when its "Ending" already equals the wanted solve value. With
            // solve 1, a song at Solve 0 and Ending 1 plays on, while one at 0 and 0 is stopped
            // and started again. A song that goes on keeps its present layer, as the one worked
            // out above is used only for a new start.
            if (solve == playingSolve || solve == ending) return;
            StopCurrentSong(true);
        }
    }
    StartSong(level->music, layer, solve);
}

void AudioManager::NonLevelActions() {
    LevelManager* catalogue = LevelManager::Instance.get();
    // Does nothing while a song plays, so it can be called again and again without a restart; a
    // song left from before goes on until something stops it.
    if (!catalogue || songPlaying()) return;
    const GameManager* game = GameManager::Instance.get();
    if (!game) return;
    switch (game->GameState()) {
        case GameManager::GameStates::MainMenu:
            if (const LevelManager::Level* last = catalogue->LastLevel())
                StartSong(last->music, 0, 0);
            break;
        case GameManager::GameStates::Intro:
            StartSong(IntroMusic, 0, 0);
            break;
        case GameManager::GameStates::Outro:
            StartSong(OutroMusic, 0, 0);
            break;
        case GameManager::GameStates::Credits:
            StartSong(CreditMusic, 0, 0);
            break;
        case GameManager::GameStates::Gold:
            StartSong(GoldMusic, 0, 0);
            break;
        // Levels get their music from LevelStartActions.
        case GameManager::GameStates::InGame:
            break;
    }
}

// Adds to the list without stopping what is there, while the layer setters steer entry 0 only. A
// caller that wants the new song to be steered must empty the list first, as LevelStartActions
// does.
void AudioManager::StartSong(const std::string& _name, float _layer, float _solve) {
    if (!allowSonorCalls) return;
    Song song;
    song.songEvent = audio().createInstance(_name);
    song.songName = _name;
    songsPlaying.push_back(song);
    // Both parameters are set before the start, so the song begins in the right part.
    song.songEvent.setParameter("Layer", _layer);
    song.songEvent.setParameter("Solve", _solve);
    song.songEvent.start();
}

void AudioManager::StopCurrentSong(bool fadeOut) {
    if (!allowSonorCalls) return;
    for (Song& s : songsPlaying)
        s.StopSong(fadeOut);
    songsPlaying = std::vector<Song>();
}

// Only sets the flag, and the song plays on. LevelStartActions reads it later and then starts the
// music anew.
void AudioManager::MarkSongComplete() {
    for (Song& s : songsPlaying)
        s.completed = true;
}

void AudioManager::PlaySoundEffect(const std::string& name) {
    if (!allowSonorCalls) return;
    EventInstance e = audio().createInstance(name);
    e.set3DPosition(transform().position());
    e.start();
    // Released straight after the start, since no one keeps the handle of a one-shot effect.
    e.release();
}

void AudioManager::PlaySoundEffect(const std::string& name, const std::string& parameter,
                                   float parameterValue) {
    if (!allowSonorCalls) return;
    EventInstance e = audio().createInstance(name);
    e.set3DPosition(transform().position());
    e.setParameter(parameter, parameterValue);
    e.start();
    e.release();
}

void AudioManager::setPauseInGameAudio(bool v) {
    if (!allowSonorCalls) return;
    audio().setPausedAll(v);
}

void AudioManager::setMusicLayer(int v) {
    if (!allowSonorCalls || !songPlaying()) return;
    // The parameter knows only two states here: 0 or less gives 0, and 1, 2 or more all give 1.
    songsPlaying[0].songEvent.setParameter("Layer", v <= 0 ? 0.0f : 1.0f);
}

void AudioManager::setEndingLayer(int v) {
    if (!allowSonorCalls || !songPlaying()) return;
    songsPlaying[0].songEvent.setParameter("Ending", static_cast<float>(v));
}

void AudioManager::setEnvLayer(int v) {
    if (!allowSonorCalls) return;
    if (v < 0) v = 0;
    // The value before is kept for RandomEnvLayer, which avoids the last two.
    envLayerPrevious = envLayer;
    envLayer = v;
    startSequence(Pulse("Env", v));
}

void AudioManager::setEnvSimpleLayer(int v) {
    if (!allowSonorCalls) return;
    if (v < 0) v = 0;
    envSimpleLayerPrevious = envSimpleLayer;
    envSimpleLayer = v;
    startSequence(Pulse("Env_Rotate", v));
}

// Sets the parameter for a moment and then puts it back to 0. The name is taken by value because
// the sequence outlives the call that started it, and a reference could point to a string already
// gone.
Sequence AudioManager::Pulse(std::string parameter, int value) {
    if (!songPlaying()) co_return;
    songsPlaying[0].songEvent.setParameter(parameter, static_cast<float>(value));
    co_await waitSeconds(0.05);
    // The song may have been stopped during the wait, and then there is no entry 0 to reset.
    if (songPlaying()) songsPlaying[0].songEvent.setParameter(parameter, 0.0f);
}

void AudioManager::RandomEnvLayer(int RandomStart, int RandomEnd) {
    Random& random = world().random();
    int a = random.range(RandomStart, RandomEnd);
    const int span = RandomEnd - RandomStart;
    if (span > 2) {
        // Ends because more than two values are open and only two are barred: for 0 to 3 with 1
        // and 2 just used, a 0 is accepted. At a span of 2 only the present layer is barred, as
        // barring two could leave nothing to draw. A smaller span takes the first draw, repeat or
        // not.
        while (a == envLayer || a == envLayerPrevious)
            a = random.range(RandomStart, RandomEnd);
    } else if (span == 2) {
        while (a == envLayer)
            a = random.range(RandomStart, RandomEnd);
    }
    setEnvLayer(a);
}

}  // namespace sl
