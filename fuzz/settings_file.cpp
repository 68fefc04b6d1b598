// Fuzz target for the settings file: its text as the store reads it at start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ReadError.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sl::Settings::Values values;
    sl::ReadError error;
    sl::Settings::read(text, "settings.json", values, error);
    return 0;
}
