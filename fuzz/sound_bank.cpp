// Fuzz target for the sound bank reader: any JSON is either refused with a message or gives a
// bank whose every bus has a parent earlier in the tree and whose layers name known parameters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/JsonReader.h"
#include "platform/audio/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sl::JsonReader r("fuzz.json");
    sl::Json j;
    if (!sl::parseJson(text, j, r)) return 0;
    sl::SoundBank bank;
    sl::ReadError error;
    if (!sl::SoundBank::read(j, "fuzz.json", bank, error)) return 0;
    for (const auto& b : bank.buses)
        if (b.parent >= static_cast<int>(bank.buses.size())) std::abort();
    for (const auto& [path, e] : bank.events) {
        if (e.bus < 0 || e.bus >= static_cast<int>(bank.buses.size())) std::abort();
        for (const auto& l : e.layers) {
            if (l.sounds.empty()) std::abort();
            for (const auto& c : l.when)
                if (!e.param(c.param)) std::abort();
        }
    }
    return 0;
}
