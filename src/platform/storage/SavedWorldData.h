// Save-file record of one world's progress, as the save file's reader builds it and its writer
// takes it ([MS-NRBF] class "SavedWorldData"; see NrbfReader.h).
#pragma once

#include <optional>
#include <vector>

#include "platform/storage/SavedLevelData.h"

namespace sl {

struct SavedWorldData {
    std::vector<std::optional<SavedLevelData>> LevelList;  // nullopt: a null entry, missing

    friend bool operator==(const SavedWorldData&, const SavedWorldData&) = default;
};

}  // namespace sl
