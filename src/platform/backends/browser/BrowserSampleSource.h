// Sounds decoded by the browser: the page (web/page.js) fetches "sounds/<name>.ogg" (Ogg
// Vorbis made at build time) and decodes it with the browser's audio decoder, off the game's
// frames; the decoded sound is copied in when it is ready and collected on the next frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/SampleSource.h"

namespace sl {

class BrowserSampleSource : public SampleSource {
public:
    BrowserSampleSource();
    ~BrowserSampleSource() override;
    BrowserSampleSource(const BrowserSampleSource&) = delete;
    BrowserSampleSource& operator=(const BrowserSampleSource&) = delete;

    void request(const std::string& name) override;
    std::vector<Loaded> collect() override;

    // Called back by the page.
    void loaded(int id, const float* frames, int count, int rate);
    void failed(int id, const std::string& reason);

private:
    int nextId_ = 1;
    std::map<int, std::string> waiting_;
    std::vector<Loaded> done_;
};

}  // namespace sl
