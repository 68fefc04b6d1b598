/*
 * Checks that settings outlive the object that wrote them, that a damaged settings file is kept
 * rather than lost, and that replacing a file either succeeds whole or changes nothing. Opening a
 * second Settings on the same folder stands for a restart, since it can know only what reached the
 * disk.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

TEST(Settings, ValuesSurviveARestart) {
    const std::string dir = makeTempDir("sl-settings");
    Log log;
    log.setEcho(false);
    {
        Settings s(log, dir);
        EXPECT_FALSE(s.hasKey("Music"));
        EXPECT_FLOAT_EQ(s.getFloat("Music", 1.0f), 1.0f);
        s.setFloat("Music", 0.25f);
        s.setInt("Agree", 1);
        s.setString("Name", "stone");
    }
    Settings again(log, dir);
    EXPECT_TRUE(again.hasKey("Music"));
    EXPECT_FLOAT_EQ(again.getFloat("Music"), 0.25f);
    EXPECT_EQ(again.getInt("Agree"), 1);
    EXPECT_EQ(again.getString("Name"), "stone");
    again.deleteAll();
    // The object called again is still alive here, so deleteAll must have reached the file by
    // itself and not through a destructor.
    Settings cleared(log, dir);
    EXPECT_FALSE(cleared.hasKey("Agree"));
}

// A file that cannot be parsed is moved to a numbered name with its bytes unchanged and reported
// in a single log line. After that the settings work as if new, and the next value is saved under
// the normal name.
TEST(Settings, CorruptFileGivesDefaultsAndIsKeptAside) {
    const std::string dir = makeTempDir("sl-settings");
    const std::string path = dir + "/settings.json";
    ASSERT_TRUE(files::writeAtomically(path, "{ this is not json"));
    Log log;
    log.setEcho(false);
    Settings s(log, dir);
    EXPECT_EQ(s.getInt("Agree", 0), 0);
    EXPECT_TRUE(files::exists(path + ".unreadable-1"));
    std::string kept;
    files::readFile(path + ".unreadable-1", kept);
    EXPECT_EQ(kept, "{ this is not json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not be read"), std::string::npos);
    s.setInt("Agree", 1);
    Settings again(log, dir);
    EXPECT_EQ(again.getInt("Agree"), 1);
}

TEST(Settings, WrongTypeReadsAsTheDefault) {
    Log log;
    Settings s(log, "");
    s.setInt("Language", 3);
    // The stored whole number 3 is not converted: asking for a float gives the default 7. The
    // mismatch leaves the stored value as it was.
    EXPECT_FLOAT_EQ(s.getFloat("Language", 7.0f), 7.0f);
    EXPECT_EQ(s.getInt("Language"), 3);
}

TEST(Files, InterruptedWriteLeavesTheOldFileWhole) {
    const std::string dir = makeTempDir("sl-files");
    const std::string path = dir + "/f.bin";
    ASSERT_TRUE(files::writeAtomically(path, "old contents"));
    const std::string next = "new contents that are longer";
    // Fails the write at each offset of the new text in turn, 0 to 27. The old contents can
    // survive all of them only if the new bytes go elsewhere and take over the path once they are
    // complete.
    for (long at = 0; at < static_cast<long>(next.size()); ++at) {
        files::WriteFaults faults{at};
        std::string error;
        EXPECT_FALSE(files::writeAtomically(path, next, &error, &faults));
        std::string now;
        ASSERT_TRUE(files::readFile(path, now));
        EXPECT_EQ(now, "old contents") << "failed at byte " << at;
    }
    // The same write without a fault succeeds, so whatever the failed attempts left does not block
    // a later one.
    EXPECT_TRUE(files::writeAtomically(path, next));
    std::string now;
    files::readFile(path, now);
    EXPECT_EQ(now, next);
}

}  // namespace
}  // namespace sl::test
