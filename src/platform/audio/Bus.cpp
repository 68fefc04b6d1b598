// Bus handles.
#include "platform/audio/Bus.h"

#include "platform/audio/AudioCore.h"

namespace sl {

// Each call locks the weak core reference and checks the index first, so a default, unknown or
// outlived handle reads as volume 0 and an empty path.
bool Bus::isValid() const {
    auto c = core_.lock();
    return c && index_ >= 0 && static_cast<size_t>(index_) < c->mixerBus.size();
}

void Bus::setVolume(float volume) {
    if (!isValid()) return;
    auto c = core_.lock();
    // The handle's index counts the bank's buses; mixerBus turns it into the mixer's own.
    c->mixer.setBusVolume(c->mixerBus[static_cast<size_t>(index_)], volume);
    c->note(AudioNote::Kind::BusVolume, 0, path(), "", volume);
}

float Bus::volume() const {
    if (!isValid()) return 0;
    auto c = core_.lock();
    return c->mixer.busVolume(c->mixerBus[static_cast<size_t>(index_)]);
}

std::string Bus::path() const {
    if (!isValid()) return "";
    return core_.lock()->bank->buses[static_cast<size_t>(index_)].path;
}

}  // namespace sl
