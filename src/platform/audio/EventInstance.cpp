// Event instance handles.
#include "platform/audio/EventInstance.h"

#include "platform/audio/AudioCore.h"

namespace sl {

// Each call locks the weak core reference and looks the instance up by id again, so a handle whose
// core or instance is gone does nothing and reads as stopped, 0 or an empty path. Copies of a
// handle act on the same instance, since the state lives in the core.
bool EventInstance::isValid() const {
    auto c = core_.lock();
    return c && c->find(id_);
}

void EventInstance::start() {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) c->start(*in);
}

void EventInstance::stop(StopMode mode) {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) c->stop(*in, mode);
}

void EventInstance::release() {
    if (auto c = core_.lock()) c->release(id_);
}

void EventInstance::setParameter(const std::string& name, float value) {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) c->setParameter(*in, name, value);
}

float EventInstance::getParameter(const std::string& name) const {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) return c->value(*in, name);
    return 0;
}

void EventInstance::set3DPosition(const Vec3& position) {
    auto c = core_.lock();
    auto* in = c ? c->find(id_) : nullptr;
    if (!in) return;
    in->position = position;
    // The note tells that the position changed but carries no coordinates; those are in the
    // instance.
    c->note(AudioNote::Kind::Position, id_, in->path);
}

PlaybackState EventInstance::state() const {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) return in->state;
    return PlaybackState::Stopped;
}

std::string EventInstance::path() const {
    if (auto c = core_.lock())
        if (auto* in = c->find(id_)) return in->path;
    return "";
}

}  // namespace sl
