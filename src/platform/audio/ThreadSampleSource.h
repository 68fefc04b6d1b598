// Sounds read from WAV files on a thread of their own, so that no frame waits for a disk: the
// native game's source. Requests are served in order; finished sounds wait under a lock until
// the game thread collects them.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SampleSource.h"

namespace sl {

class ThreadSampleSource : public SampleSource {
public:
    explicit ThreadSampleSource(std::string folder);
    ~ThreadSampleSource() override;
    ThreadSampleSource(const ThreadSampleSource&) = delete;
    ThreadSampleSource& operator=(const ThreadSampleSource&) = delete;

    void request(const std::string& name) override;
    std::vector<Loaded> collect() override;

private:
    void work();

    std::string folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> asked_;
    std::vector<Loaded> done_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is made
};

}  // namespace sl
