// User files are written off the game thread, in order, and quitting waits for the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "GameTypes.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/storage/FileWriter.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// A file that cannot be read gives a visible marker, so a failed comparison shows that it was
// missing and not just empty.
std::string contents(const std::string& path) {
    std::string s;
    return files::readFile(path, s) ? s : "(none)";
}

TEST(FileWriter, JobsRunInOrderOnAThreadOfTheirOwn) {
    TestWorld tw;
    FileWriter& writer = tw->system<FileWriter>();
    // Nothing here creates the folder "sub", so the writer has to make it before the first write.
    const std::string a = tw.tempDir() + "/sub/a.txt", b = tw.tempDir() + "/b.txt";
    std::thread::id writing;
    FileWriter::WriteOptions spy;
    // Runs on whichever thread does the writing. The id is read only after flush() has waited for
    // the job, so the two threads do not touch it at the same time.
    spy.faults.whileWriting = [&writing] { writing = std::this_thread::get_id(); };
    writer.write(a, "a1");
    writer.write(b, "b1");
    writer.write(a, "a2");
    writer.remove(b);
    writer.write(a, "a3", spy);
    writer.flush();
    EXPECT_EQ(contents(a), "a3");
    EXPECT_FALSE(files::exists(b));
    // A default id belongs to no thread, so this shows that the hook ran at all; the next check
    // shows that it ran off the test's thread.
    EXPECT_NE(writing, std::thread::id());
    EXPECT_NE(writing, std::this_thread::get_id());
    // A removal is not overtaken by a later write of the same file, nor the reverse.
    writer.write(b, "b2");
    writer.remove(b);
    writer.write(b, "b3");
    writer.flush();
    EXPECT_EQ(contents(b), "b3");
}

TEST(FileWriter, QuittingWaitsForTheLastWriteOfTheSaveAndTheSettings) {
    const std::string folder = makeTempDir();
    Registry registry;
    registerAllTypes(registry);
    auto world = std::make_unique<World>(registry, WorldPaths{"", folder, folder});
    for (int i = 0; i < 50; ++i) {
        world->system<FileWriter>().write(folder + "/progress", std::to_string(i));
        world->settings().setInt("Round", i);
    }
    // No flush comes first, so the destructor itself has to finish the queued jobs. Both files
    // must hold 49, the last of the fifty values, and not one from the middle of the queue.
    world.reset();
    EXPECT_EQ(contents(folder + "/progress"), "49");
    Settings again(*std::make_unique<Log>(), folder);
    EXPECT_EQ(again.getInt("Round", -1), 49);
    std::filesystem::remove_all(folder);
}

TEST(FileWriter, FailuresAndNotesReachTheLogOnTheGameThread) {
    TestWorld tw;
    FileWriter& writer = tw->system<FileWriter>();
    ASSERT_TRUE(files::writeAtomically(tw.tempDir() + "/plain", "a file, not a folder"));
    FileWriter::WriteOptions options;
    options.failure = "Progress not saved";
    // "plain" is a file, so no folder of that name can be made and the write must fail. The caller
    // learns of it only through the log, where its own failure text comes first.
    writer.write(tw.tempDir() + "/plain/save", "x", options);
    // An unreadable file goes aside before the first write.
    const std::string save = tw.tempDir() + "/save";
    ASSERT_TRUE(files::writeAtomically(save, "unreadable"));
    FileWriter::WriteOptions aside;
    // The old file is renamed before the new one takes its place, and the log gives the new name
    // after the text in aside.
    aside.keepOldAside = true;
    aside.aside = "Kept as";
    writer.write(save, "new", aside);
    writer.flush();
    EXPECT_NE(tw.logText().find("Progress not saved: cannot create"), std::string::npos)
        << tw.logText();
    EXPECT_NE(tw.logText().find("Kept as " + save + ".unreadable-1"), std::string::npos);
    EXPECT_EQ(contents(save + ".unreadable-1"), "unreadable");
    EXPECT_EQ(contents(save), "new");
}

// The hook is given a callback to call when its copy is finished, and it is not called again
// before that. Writes finished meanwhile are remembered and lead to one more call afterwards.
TEST(FileWriter, ThePersistHookFollowsFinishedWritesOneAtATime) {
    TestWorld tw;
    FileWriter& writer = tw->system<FileWriter>();
    int calls = 0;
    std::function<void()> done;
    writer.setPersistHook([&](std::function<void()> d) {
        ++calls;
        // Keeps the callback instead of calling it, which lets the test play a slow copy and
        // choose when it ends.
        done = std::move(d);
    });
    tw.step();
    EXPECT_EQ(calls, 0);  // nothing was written
    writer.write(tw.tempDir() + "/a", "1");
    writer.flush();
    EXPECT_EQ(calls, 1);
    writer.write(tw.tempDir() + "/a", "2");
    writer.flush();
    tw.step();
    EXPECT_EQ(calls, 1);  // the first copy has not finished
    // Finishing the first copy frees the hook, and the next step starts the one that was waiting.
    // After the second done() nothing new has been written, so the count stays at 2.
    done();
    tw.step();
    EXPECT_EQ(calls, 2);  // the second write is copied now
    done();
    tw.step();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace sl::test
