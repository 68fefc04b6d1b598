// Fuzzes the save file reader. Besides not crashing, whatever it accepts must survive the trip
// through the writer and the dump unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/SaveDump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sl::SavedData saved;
    std::string error;
    if (!sl::readSaveFile(bytes, saved, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    sl::SavedData again;
    if (!sl::readSaveFile(sl::writeSaveFile(saved), again, error) || !(again == saved))
        std::abort();
    sl::SavedData parsed;
    if (!sl::parseSaveDump(sl::dumpSave(saved), parsed, error) || !(parsed == saved)) std::abort();
    return 0;
}
