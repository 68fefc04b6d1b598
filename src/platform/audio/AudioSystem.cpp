// Audio events on the software mixer.
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioCore.h"

namespace sl {

// Nearly every call here goes on to one shared AudioCore, which holds the instances, the mixer,
// the bank and the output. The handles given out keep a weak reference to that core plus an id or
// index, so they go dead rather than dangle once the core is destroyed. What the game does is
// passed on as notes, and the end of a frame hands the core the unscaled frame time.
AudioSystem::AudioSystem(World& world) : core_(std::make_shared<AudioCore>(world)) {}

AudioSystem::~AudioSystem() {
    if (const std::string e = core_->output->finish(); !e.empty()) core_->world.log().write(e);
}

EventInstance AudioSystem::createInstance(const std::string& path) {
    AudioCore& c = *core_;
    c.ensureBank();
    AudioCore::Instance in;
    in.id = c.nextId++;
    in.path = path;
    // The definition found next is a pointer into this bank, so the instance records the bank it
    // was resolved against; useBank can put another in place later.
    in.bank = c.bank;
    in.def = c.bank->event(path);
    // An unknown path still becomes an instance, with a null definition, so the caller gets a
    // handle that can be used as usual.
    if (!in.def) c.reportOnce("event:" + path, "Unknown audio event " + path);
    EventInstance h;
    h.core_ = core_;
    h.id_ = in.id;
    c.note(AudioNote::Kind::Created, in.id, path);
    c.instances.emplace(in.id, std::move(in));
    return h;
}

Bus AudioSystem::bus(const std::string& path) {
    AudioCore& c = *core_;
    c.ensureBank();
    Bus b;
    b.core_ = core_;
    b.index_ = c.bank->busIndex(path);
    if (b.index_ < 0) c.reportOnce("bus:" + path, "Unknown audio bus " + path);
    return b;
}

void AudioSystem::setPausedAll(bool paused) {
    core_->paused = paused;
    core_->mixer.setPaused(paused);
    core_->note(paused ? AudioNote::Kind::Paused : AudioNote::Kind::Resumed, 0, "");
}

bool AudioSystem::pausedAll() const {
    return core_->paused;
}

void AudioSystem::setOutputMode(OutputMode mode) {
    core_->mode = mode;
    core_->note(AudioNote::Kind::OutputModeSet, 0, "", "", static_cast<float>(mode));
}

OutputMode AudioSystem::outputMode() const {
    return core_->mode;
}

PhoneAudioRouting AudioSystem::phoneAudioRouting() const {
    return core_->routing;
}

void AudioSystem::setPhoneAudioRouting(const PhoneAudioRouting& routing) {
    core_->routing = routing;
}

void AudioSystem::setListener(const Vec3& position, const Vec3& right) {
    core_->externalListener = true;
    core_->hasListener = true;
    core_->listener = position;
    core_->listenerRight = right;
}

void AudioSystem::clearListener() {
    core_->externalListener = false;
    core_->hasListener = false;
}

const SoundBank& AudioSystem::bank() {
    return core_->ensureBank();
}

void AudioSystem::useBank(const SoundBank& bank) {
    core_->adopt(std::make_shared<SoundBank>(bank));
}

void AudioSystem::setSoundFolder(std::string folder) {
    core_->soundFolder = std::move(folder);
    core_->useSource(nullptr);
}

void AudioSystem::setSampleSource(std::unique_ptr<SampleSource> source) {
    core_->useSource(std::move(source));
}

void AudioSystem::preload(const std::string& path) {
    core_->preload(path);
}

void AudioSystem::preloadOneShots() {
    core_->preloadOneShots();
}

void AudioSystem::onSceneLoaded(Scene& scene) {
    core_->sceneLoaded(scene.name());
}

const std::string& AudioSystem::soundFolder() const {
    // An empty folder means none was chosen yet; the default is then worked out and kept in the
    // core.
    if (core_->soundFolder.empty()) core_->soundFolder = defaultSoundFolder(core_->world);
    return core_->soundFolder;
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    // output() dereferences the pointer unchecked, so null is replaced by the null output.
    if (!output) output = std::make_unique<NullAudioOutput>();
    // The old output must finish before it is destroyed by the assignment below, or its file would
    // stay incomplete.
    if (const std::string e = core_->output->finish(); !e.empty()) core_->world.log().write(e);
    core_->output = std::move(output);
}

AudioOutput& AudioSystem::output() {
    return *core_->output;
}
Mixer& AudioSystem::mixer() {
    return core_->mixer;
}
size_t AudioSystem::instanceCount() const {
    return core_->instances.size();
}

void AudioSystem::onEndFrame() {
    core_->frame(core_->world.time().unscaledDeltaTime);
}

}  // namespace sl
