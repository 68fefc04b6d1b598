// Save-file writer: the [MS-NRBF] stream a .NET-style binary formatter produces for a SavedData
// graph whose lists were filled one element at a time (header, one library record, class
// records then class-with-id records, generic lists with capacity-sized item arrays padded by
// null records, member references in first-reference order, message end). Plain C++.
#pragma once

#include <string>

#include "platform/storage/SavedData.h"

namespace sl {

std::string writeSaveFile(const SavedData& data);

}  // namespace sl
