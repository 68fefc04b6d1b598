// User files written off the game thread. Each job replaces one file atomically (see
// files::writeAtomically) or removes it, in the order they were asked for; a frame never waits
// for the disk. Native builds run the jobs on one writer thread. A build without threads (the
// web) runs them at the end of each frame instead, on its in-memory file system. Either way,
// once jobs have finished the persist hook (if set) is called on the game thread, so that a
// platform can copy the folder to its lasting storage (the browser's). Failures and notes reach
// the world's log on the game thread. Destruction (quitting) waits for the last job.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/World.h"

namespace sl {

class FileWriter : public WorldSystem {
public:
    struct WriteOptions {
        std::string failure = "File not written";  // starts the log line when the write fails
        bool keepOldAside = false;  // first rename the file there aside (it could not be read)
        std::string aside = "Unreadable file kept as";  // starts the log line when it is
        files::WriteFaults faults;  // tests: fail part-way as a crash or a full disk would
    };

    // Called once jobs have finished; calls `done` when the lasting copy is complete. No
    // second call comes before that.
    using PersistHook = std::function<void(std::function<void()> done)>;

    explicit FileWriter(World& world);
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Replaces `path` with `bytes`, creating its folder. A write of the same file that has not
    // started yet takes the new bytes instead (only the newest content matters).
    void write(const std::string& path, std::string bytes, WriteOptions options);
    void write(const std::string& path, std::string bytes) {
        write(path, std::move(bytes), WriteOptions());
    }
    // Removes `path` after the jobs asked for before.
    void remove(const std::string& path);
    // Waits until every job asked for so far has finished; their notes are logged.
    void flush();

    void setPersistHook(PersistHook hook) { persistHook_ = std::move(hook); }

    void onEndFrame() override;

private:
    struct Job {
        std::string path;
        bool removal = false;
        std::string bytes;
        WriteOptions options;
    };

    static std::string run(const Job& job);  // "" or the line to log
    void workerLoop();
    void runWaitingJobs();  // without a writer thread
    void deliver();         // logs notes and calls the persist hook, on the game thread

    World& world_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was queued, or the writer is to stop
    std::condition_variable idle_;  // a job finished
    std::deque<Job> queue_;
    bool busy_ = false;  // the writer thread runs a job taken off the queue
    bool stop_ = false;
    std::vector<std::string> notes_;
    size_t finished_ = 0;  // jobs finished since the last persist
    // A persist hook call has not reported done yet (shared: done may come after we are gone).
    std::shared_ptr<bool> persisting_ = std::make_shared<bool>(false);
    PersistHook persistHook_;
    std::thread worker_;
};

}  // namespace sl
