// User files written off the game thread: a queue of jobs and one writer thread (or, without
// threads, the end of each frame).
#include "platform/storage/FileWriter.h"

#include <utility>

#include "platform/Log.h"

namespace sl {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Queues file writes and removals and runs them in order, on a writer thread or, when this
// constant is false, inside onEndFrame and flush. Callers add jobs under the mutex; run does the
// disk work with the mutex released and returns a log line, which waits in notes_ until deliver
// passes it to the log. Deliver also starts the persist hook, so flush and onEndFrame belong on
// the game thread.
constexpr bool threaded = false;
#else
constexpr bool threaded = true;
#endif
}  // namespace

FileWriter::FileWriter(World& world) : world_(world) {
    // Started in the body, when every member the loop uses has been constructed.
    if (threaded) worker_ = std::thread([this] { workerLoop(); });
}

FileWriter::~FileWriter() {
    // Flushing also logs the last notes, so the world's log must still be usable here.
    flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void FileWriter::write(const std::string& path, std::string bytes, WriteOptions options) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The newest waiting job for this file, if it is a write, takes the new bytes.
        for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
            // Only the newest job for the path counts. With a write, then a removal waiting, a
            // further write is appended after the removal; merging it into the older write would
            // let the removal delete the new content.
            if (it->path != path) continue;
            if (!it->removal) {
                // The replaced job may have been the one asked to save the old file, so that
                // request must survive the merge.
                options.keepOldAside = options.keepOldAside || it->options.keepOldAside;
                it->bytes = std::move(bytes);
                it->options = std::move(options);
                return;
            }
            break;
        }
        queue_.push_back(Job{path, false, std::move(bytes), std::move(options)});
    }
    wake_.notify_one();
}

void FileWriter::remove(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{path, true, {}, {}});
    }
    wake_.notify_one();
}

void FileWriter::flush() {
    if (threaded) {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough, since the job being run has already been taken off it.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    } else {
        runWaitingJobs();
    }
    deliver();
}

void FileWriter::onEndFrame() {
    if (!threaded) runWaitingJobs();
    deliver();
}

std::string FileWriter::run(const Job& job) {
    if (job.removal) {
        // Removing a file that does not exist counts as success.
        if (files::exists(job.path) && !files::removeFile(job.path))
            return "Cannot remove " + job.path;
        return "";
    }
    std::string note;
    if (job.options.keepOldAside && files::exists(job.path)) {
        const std::string aside = files::moveAside(job.path);
        // Returning before the write leaves the old file in place when it could not be renamed.
        if (aside.empty())
            return job.options.failure + ": the unreadable file " + job.path +
                   " could not be kept aside";
        note = job.options.aside + " " + aside;
    }
    files::makeDirectories(files::parentFolder(job.path));
    std::string error;
    if (!files::writeAtomically(job.path, job.bytes, &error, &job.options.faults))
        return (note.empty() ? "" : note + "; ") + job.options.failure + ": " + error;
    return note;
}

void FileWriter::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Stopping is checked through the queue, so jobs still waiting are run before the thread
        // ends.
        if (queue_.empty()) return;  // stopping, and nothing is left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so flush never sees an empty queue and an idle
        // writer in between.
        busy_ = true;
        lock.unlock();
        std::string note = run(job);
        lock.lock();
        busy_ = false;
        if (!note.empty()) notes_.push_back(std::move(note));
        ++finished_;
        idle_.notify_all();
    }
}

void FileWriter::runWaitingJobs() {
    std::deque<Job> jobs;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue at once lets the jobs run without holding the mutex.
        jobs.swap(queue_);
    }
    for (const Job& job : jobs) {
        std::string note = run(job);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!note.empty()) notes_.push_back(std::move(note));
        ++finished_;
    }
}

void FileWriter::deliver() {
    std::vector<std::string> notes;
    bool persist = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        notes.swap(notes_);
        // While a persist is under way finished_ keeps counting, so a later deliver starts another
        // one for those jobs.
        if (persistHook_ && finished_ > 0 && !*persisting_) {
            persist = true;
            finished_ = 0;
        }
    }
    for (const std::string& n : notes)
        world_.log().write(n);
    if (!persist) return;
    *persisting_ = true;
    // The callback holds the flag itself, not this object, so it can still be called after
    // destruction. The flag is raised before the hook runs because the hook may call back at once.
    std::shared_ptr<bool> flag = persisting_;
    persistHook_([flag] { *flag = false; });
}

}  // namespace sl
