// Sounds read from WAV files on the caller's thread.
#include "platform/Files.h"
#include "platform/audio/SampleSource.h"
#include "platform/audio/WavFile.h"

namespace sl {

void FileSampleSource::request(const std::string& name) {
    Loaded l;
    l.name = name;
    l.error = readWav(files::join(folder_, name + ".wav"), l.sample);
    done_.push_back(std::move(l));
}

std::vector<SampleSource::Loaded> FileSampleSource::collect() {
    std::vector<Loaded> out;
    out.swap(done_);
    return out;
}

}  // namespace sl
