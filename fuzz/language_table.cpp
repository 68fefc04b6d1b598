// Fuzz target for language tables: a table file's text as content writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<sl::LanguageItem> items;
    sl::ReadError error;
    // A refused table always says why.
    if (!sl::readLanguageTable(text, "languages/Fuzz.json", items, error) && error.empty())
        std::abort();
    return 0;
}
