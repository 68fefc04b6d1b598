// Sounds decoded by the browser.
#include "platform/backends/browser/BrowserSampleSource.h"

#include <emscripten/emscripten.h>

namespace sl {

namespace {
// The page calls back this source (by its address) when a sound is ready or has failed; a
// source that is gone is forgotten first, so no call reaches it.
EM_JS(void, sl_page_sound_request, (void* source, int id, const char* name),
      { Module.slSounds.load(source, id, UTF8ToString(name)); });
EM_JS(void, sl_page_sound_forget, (void* source), {
    if (Module.slSounds) Module.slSounds.forget(source);
});
}  // namespace

BrowserSampleSource::BrowserSampleSource() = default;

BrowserSampleSource::~BrowserSampleSource() {
    sl_page_sound_forget(this);
}

void BrowserSampleSource::request(const std::string& name) {
    const int id = nextId_++;
    // Noted before the page is asked, so that the id is already known whenever the answer comes.
    waiting_[id] = name;
    sl_page_sound_request(this, id, name.c_str());
}

std::vector<SampleSource::Loaded> BrowserSampleSource::collect() {
    std::vector<Loaded> out;
    out.swap(done_);
    return out;
}

// An answer counts only while its id is waiting, and the id is erased with it, so a request yields
// at most one result; a second or unknown answer is ignored.
void BrowserSampleSource::loaded(int id, const float* frames, int count, int rate) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    Loaded l;
    l.name = it->second;
    waiting_.erase(it);
    // A sound without frames or rate is still handed on, as an error, so that whoever collects
    // learns that the request is over.
    if (count <= 0 || rate <= 0) {
        l.error = "the browser decoded no sound";
    } else {
        l.sample.rate = rate;
        // Copies the frames, so the caller's buffer need only last for this call.
        l.sample.frames.assign(frames, frames + count);
    }
    done_.push_back(std::move(l));
}

void BrowserSampleSource::failed(int id, const std::string& reason) {
    auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    // Comes before the erase, which would destroy the name that `it` refers to.
    done_.push_back({it->second, Sample{}, reason.empty() ? "cannot be decoded" : reason});
    waiting_.erase(it);
}

}  // namespace sl

extern "C" {
// C linkage gives the page a plain name to call, and EMSCRIPTEN_KEEPALIVE keeps the linker from
// dropping a function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void sl_sound_loaded(sl::BrowserSampleSource* source, int id,
                                          const float* frames, int count, int rate) {
    source->loaded(id, frames, count, rate);
}
EMSCRIPTEN_KEEPALIVE void sl_sound_failed(sl::BrowserSampleSource* source, int id,
                                          const char* reason) {
    // A std::string must not be made from a null pointer; the empty text becomes "cannot be
    // decoded" in failed().
    source->failed(id, reason ? reason : "");
}
}
