// Root record of the save file: the worlds' progress and the level opened last ([MS-NRBF]
// class "SavedData"; see NrbfReader.h and NrbfWriter.h).
#pragma once

#include <optional>
#include <vector>

#include "platform/storage/SavedWorldData.h"

namespace sl {

struct SavedData {
    std::vector<std::optional<SavedWorldData>> WorldList;  // nullopt: a null entry, missing
    int LastLevelOpened = 0;
    int LastWorldOpened = 0;

    friend bool operator==(const SavedData&, const SavedData&) = default;
};

}  // namespace sl
