// Save-file record of one world's progress ([MS-NRBF] class "SavedWorldData"; see SaveFile.h).
#pragma once

#include <vector>

#include "platform/storage/SavedLevelData.h"

namespace sl {

struct SavedWorldData {
    std::vector<SavedLevelData> LevelList;

    friend bool operator==(const SavedWorldData&, const SavedWorldData&) = default;
};

}  // namespace sl
