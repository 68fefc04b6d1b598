// Audio events: the middleware behind the game's sound calls. Event instances are created from
// an "event:/..." path of the sound bank (content/audio/bank.json), carry named parameters,
// a 3D position, start, stop with or without fade-out, and are released (finishing, then
// freeing themselves). Buses are found by "bus:/..." path and carry a volume. Everything can
// be paused. The sound comes from the software mixer (Mixer.h) through an output backend
// (AudioOutput.h; null unless the driver chooses one). Each start is also reported on the
// world's event stream as "soundStarted" with the path and the parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/World.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/Bus.h"
#include "platform/audio/EventInstance.h"

namespace sl {

class Mixer;
class SampleSource;
struct SoundBank;
struct AudioCore;

// The phone's audio routing as its system reports it. Off a phone the answer is "not a phone":
// SDK level 0 and no Bluetooth output.
struct PhoneAudioRouting {
    int sdkLevel = 0;  // the Android SDK level; 0 = not a phone
    bool bluetoothA2dpOn = false;
    bool bluetoothScoOn = false;
};

class AudioSystem : public WorldSystem {
public:
    static constexpr int kSampleRate = 44100;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // An unknown path is logged once and gives an instance that plays nothing.
    EventInstance createInstance(const std::string& path);
    // An invalid bus when the bank has no such path (logged once).
    Bus bus(const std::string& path);
    void setPausedAll(bool paused);
    bool pausedAll() const;
    void setOutputMode(OutputMode mode);
    OutputMode outputMode() const;
    PhoneAudioRouting phoneAudioRouting() const;
    // Tests stand in for a phone with this.
    void setPhoneAudioRouting(const PhoneAudioRouting& routing);
    // Positional events are heard from here (`right` the listener's right); by default from the
    // object tagged "MainCamera".
    void setListener(const Vec3& position, const Vec3& right = Vec3(1, 0, 0));
    void clearListener();

    // The bank (read from the content folder on first use) or a bank given by a test.
    const SoundBank& bank();
    void useBank(const SoundBank& bank);
    // Folder of the generated WAV files, read in place when first needed.
    void setSoundFolder(std::string folder);
    const std::string& soundFolder() const;
    // Sounds from elsewhere (decoded off the frame); what was loaded so far is let go.
    void setSampleSource(std::unique_ptr<SampleSource> source);
    // Asks for the event's sounds ahead of its first start. A scene that loads asks for the
    // events its file names.
    void preload(const std::string& path);
    // Asks for every sound that no looping layer plays; these stay loaded.
    void preloadOneShots();

    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output();
    Mixer& mixer();
    size_t instanceCount() const;

    void onEndFrame() override;
    void onSceneLoaded(Scene& scene) override;

private:
    std::shared_ptr<AudioCore> core_;
};

}  // namespace sl
