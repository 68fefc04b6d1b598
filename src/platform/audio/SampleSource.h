// Where the mixer's sounds come from. The audio system asks a source for a sound by name and
// the source hands it over on the game thread: at once (FileSampleSource, reading generated
// WAV files in place, as tests and headless runs need for repeatable results) or later, once
// it has been read or decoded off the frame (a reading thread natively, the browser's decoder
// on the web). Until then the sound's voices keep time in silence (Sample::pending).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Sample.h"

namespace sl {

class SampleSource {
public:
    struct Loaded {
        std::string name;
        Sample sample;
        std::string error;  // "" when `sample` holds the sound
    };

    virtual ~SampleSource() = default;
    // Starts reading `name`; asked once per name until the audio system drops it.
    virtual void request(const std::string& name) = 0;
    // The sounds finished since the last call.
    virtual std::vector<Loaded> collect() = 0;
};

// Reads "<folder>/<name>.wav" when asked, on the caller's thread.
class FileSampleSource : public SampleSource {
public:
    explicit FileSampleSource(std::string folder) : folder_(std::move(folder)) {}
    void request(const std::string& name) override;
    std::vector<Loaded> collect() override;

private:
    std::string folder_;
    std::vector<Loaded> done_;
};

}  // namespace sl
