// Handles of mixing buses (see AudioSystem.h), found by "bus:/..." path, with a volume.
#pragma once

#include <memory>
#include <string>

namespace sl {

struct AudioCore;

// Handle of a bus of the bank.
class Bus {
public:
    Bus() = default;
    bool isValid() const;
    void setVolume(float volume);
    float volume() const;
    std::string path() const;

private:
    friend struct AudioCore;
    friend class AudioSystem;
    std::weak_ptr<AudioCore> core_;
    int index_ = -1;
};

}  // namespace sl
