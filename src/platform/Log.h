// The platform log: plain lines without levels. Lines go to standard error (unless muted) and
// to every listener, such as the headless runner's event stream.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Listeners.h"

namespace sl {

class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    void write(const std::string& line);
    // Returns an id for removeListener.
    int addListener(Listener l) { return listeners_.add(std::move(l)); }
    void removeListener(int id) { listeners_.remove(id); }
    void setEcho(bool toStderr) { echo_ = toStderr; }

    // Every line written so far (kept for tests and tools; the game never reads it).
    const std::vector<std::string>& lines() const { return lines_; }

private:
    Listeners<const std::string&> listeners_;
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace sl
