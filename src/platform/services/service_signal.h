// Signal: the listener list of one service event (a banner's "loaded", a
// video's "rewarded"). Handlers are called in the order connected.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ls {

template <class... A> class Signal {
public:
    using Handler = std::function<void(A...)>;
    // Returns an id for disconnect; never 0.
    int connect(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void disconnect(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    // Works on a copy: a handler may connect or disconnect while it runs.
    void emit(A... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace ls
