// Save-file reader: one [MS-NRBF] binary stream (the .NET-style binary formatter's format) whose
// root is a SavedData. Only the three save records and the generic lists holding them are built;
// any other class, record kind or shape is refused. As the formatter's reader does, a member the
// game does not know is read past, one it expects and does not find keeps the record's default,
// and nothing after the message end is read. Every count is bounded by the bytes
// left in the input, so no file can claim more memory than its own size justifies, and nothing
// in the file chooses what code runs. Plain C++, no library.
#pragma once

#include <string>
#include <string_view>

#include "platform/storage/SavedData.h"

namespace sl {

// Reads the stream; on refusal returns false with a one-line reason and leaves `out` untouched.
bool readSaveFile(std::string_view bytes, SavedData& out, std::string& error);

}  // namespace sl
