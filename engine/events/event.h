// Typed events with ordered listeners. Listeners run synchronously, in the
// order they were added. Adding or removing during a dispatch is safe: a
// listener added during a dispatch first runs on the next one; a listener
// removed during a dispatch is not called if it has not run yet.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `owner` lets RemoveListener(owner) drop every listener of one object.
    ListenerId AddListener(Fn fn, const void* owner = nullptr) {
        ListenerId id = ++nextId_;
        entries_.push_back(Entry{id, owner, std::move(fn), true});
        return id;
    }
    ListenerId AddListener(const void* owner, Fn fn) { return AddListener(std::move(fn), owner); }

    void RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id && e.alive) {
                e.alive = false;
                ++dead_;
                break;
            }
        Compact();
    }
    void RemoveListener(const void* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e.owner == owner && e.alive) {
                e.alive = false;
                ++dead_;
            }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (e.alive) {
                e.alive = false;
                ++dead_;
            }
        Compact();
    }

    size_t listenerCount() const { return entries_.size() - dead_; }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            // Copy: the listener may add to the vector and reallocate it.
            Fn fn = entries_[i].fn;
            fn(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Entry {
        ListenerId id;
        const void* owner;
        Fn fn;
        bool alive;
    };
    void Compact() {
        if (depth_ > 0 || dead_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dead_ = 0;
    }
    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    size_t dead_ = 0;
    int depth_ = 0;
};

}  // namespace eng
