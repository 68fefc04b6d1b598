// Handles of audio event instances (see AudioSystem.h): created from an "event:/..." path,
// they carry named parameters and a 3D position, start, stop with or without fade-out and are
// released. A handle whose instance is gone reads as invalid and ignores every call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace sl {

struct AudioCore;

enum class StopMode { AllowFadeOut, Immediate };

enum class PlaybackState { Stopped, Playing, Stopping };

// Handle of one event instance. A default or stale handle is not valid and ignores calls.
class EventInstance {
public:
    EventInstance() = default;
    bool isValid() const;
    void start();
    void stop(StopMode mode);
    // Frees the instance once it has stopped (at once if it never started).
    void release();
    void setParameter(const std::string& name, float value);
    // The value last set, or the bank's default; 0 when invalid or unknown.
    float getParameter(const std::string& name) const;
    void set3DPosition(const Vec3& position);
    PlaybackState state() const;
    std::string path() const;
    uint32_t id() const { return id_; }
    friend bool operator==(const EventInstance& a, const EventInstance& b) {
        return a.id_ == b.id_;
    }

private:
    friend struct AudioCore;
    friend class AudioSystem;
    std::weak_ptr<AudioCore> core_;
    uint32_t id_ = 0;
};

}  // namespace sl
