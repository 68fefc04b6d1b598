// Sound through the browser's audio: each frame the software mixer's stereo mix is topped up
// to a short lead and handed to the page (web/page.js), which plays it through an audio
// worklet, or a script processor where worklets are not offered. Browsers start audio only
// after the first touch or click, and the page suspends it while hidden; until it runs, the
// mix only keeps time, so that sounds still finish.
#pragma once

#include <vector>

#include "platform/audio/AudioOutput.h"

namespace sl {

class World;

class BrowserAudioOutput : public AudioOutput {
public:
    // Frames the page should hold ahead of what it plays: about 90 ms at 44.1 kHz, enough for
    // a slow frame or two.
    static constexpr int kLeadFrames = 4096;

    std::string name() const override { return "browser"; }
    void advance(Mixer& mixer, double seconds) override;

private:
    std::vector<float> mix_;
    double carry_ = 0;  // while the page plays nothing: frames of time not yet mixed
};

// Makes the world's audio system play through the page, with sounds decoded by the browser.
void useBrowserAudio(World& world);

}  // namespace sl
