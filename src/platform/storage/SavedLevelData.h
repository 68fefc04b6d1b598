// Save-file record of one level's progress, as the save file's reader builds it and its writer
// takes it ([MS-NRBF] class "SavedLevelData"; see NrbfReader.h).
#pragma once

#include <optional>
#include <vector>

namespace sl {

struct SavedLevelData {
    bool complete = false;
    int checkpointReached = 0;
    std::optional<std::vector<bool>> collectablesFound = std::vector<bool>{};  // nullopt: null

    friend bool operator==(const SavedLevelData&, const SavedLevelData&) = default;
};

}  // namespace sl
