// Sounds read on a thread of their own.
#include "platform/audio/ThreadSampleSource.h"

#include "platform/Files.h"
#include "platform/audio/WavFile.h"

namespace sl {

ThreadSampleSource::ThreadSampleSource(std::string folder)
    : folder_(std::move(folder)), thread_([this] { work(); }) {}

ThreadSampleSource::~ThreadSampleSource() {
    {
        // The flag changes under the mutex so that it cannot slip between the worker's test of its
        // condition and its going to sleep; the notification would then be lost and join() would
        // wait for ever.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A sound being read is finished first; names still in asked_ are dropped, since work() tests
    // stopping_ before it takes one.
    thread_.join();
}

void ThreadSampleSource::request(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        asked_.push_back(name);
    }
    wake_.notify_one();
}

std::vector<SampleSource::Loaded> ThreadSampleSource::collect() {
    std::vector<Loaded> out;
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(done_);
    return out;
}

void ThreadSampleSource::work() {
    for (;;) {
        std::string name;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
            if (stopping_) return;
            name = std::move(asked_.front());
            asked_.pop_front();
        }
        Loaded l;
        l.name = name;
        // Read with the mutex released, so request() and collect() do not wait for the disk.
        l.error = readWav(files::join(folder_, name + ".wav"), l.sample);
        std::lock_guard<std::mutex> lock(mutex_);
        done_.push_back(std::move(l));
    }
}

}  // namespace sl
