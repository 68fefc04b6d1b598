// A collectable found in a breakable is saved at once, and only the first time.
#include <gtest/gtest.h>

#include "ProgressWorld.h"
#include "mechanisms/Breakable.h"
#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"

namespace sl::test {
namespace {

Breakable& breakable(ProgressWorld& p, int id) {
    Breakable& b = p.tw->createObject("Pot").addComponent<Breakable>();
    b.hasCollectable = true;
    b.ID = id;
    return b;
}

TEST(Collectable, TheFirstFindIsSavedAtOnce) {
    ProgressWorld p;
    p.game->loadedWorld = 1;
    p.game->loadedLevel = 3;
    breakable(p, 1).Broken(true);
    std::string bytes, error;
    SavedData d;
    ASSERT_TRUE(files::readFile(p.savePath(), bytes));
    ASSERT_TRUE(readSaveFile(bytes, d, error)) << error;
    EXPECT_EQ(d.WorldList[0]->LevelList[2]->collectablesFound,
              (std::vector<bool>{false, true, false}));

    // Found already, or not one of the level's: nothing is written.
    ASSERT_TRUE(files::removeFile(p.savePath()));
    breakable(p, 1).Broken(true);
    for (int id : {3, -1})
        breakable(p, id).Broken(true);
    EXPECT_FALSE(files::exists(p.savePath()));
    EXPECT_NE(p.tw.logText().find("Not a valid ID on breakable"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
