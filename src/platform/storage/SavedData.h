// Root record of the save file ([MS-NRBF] class "SavedData"; see SaveFile.h).
#pragma once

#include <vector>

#include "platform/storage/SavedWorldData.h"

namespace sl {

struct SavedData {
    std::vector<SavedWorldData> WorldList;
    int LastLevelOpened = 0;
    int LastWorldOpened = 0;

    friend bool operator==(const SavedData&, const SavedData&) = default;
};

}  // namespace sl
