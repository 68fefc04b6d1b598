// A list of callbacks with ids, safe to change while it is being called.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sl {

template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    int add(Fn f) {
        list_.emplace_back(next_, std::move(f));
        return next_++;
    }
    void remove(int id) {
        list_.erase(std::remove_if(list_.begin(), list_.end(),
                                   [id](const auto& p) { return p.first == id; }),
                    list_.end());
    }
    bool empty() const { return list_.empty(); }
    // Listeners may add or remove listeners while called; this call sees the list as it was.
    void call(Args... args) const {
        if (list_.empty()) return;
        const auto copy = list_;
        for (const auto& entry : copy)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Fn>> list_;
    int next_ = 1;
};

}  // namespace sl
