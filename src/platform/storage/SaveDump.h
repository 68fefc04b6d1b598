// The save file's canonical text dump, for tools and tests:
//   last <LastWorldOpened> <LastLevelOpened>
//   world <w> <levelCount>
//   <w> <l> <complete 0|1> <checkpointReached> <flags: 0/1 each, "-" empty, "null">
// A null world entry prints "world <w> null" (no level lines), a null level "<w> <l> null".
// Single spaces, "\n" line ends, a final "\n". Plain C++.
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/SavedData.h"

namespace sl {

std::string dumpSave(const SavedData& data);
// Reads a dump in exactly that form; false with a one-line reason (naming the line).
bool parseSaveDump(std::string_view text, SavedData& out, std::string& error);

}  // namespace sl
