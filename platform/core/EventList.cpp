/*
 * Keeps callbacks in order and lets them change the list while it runs. Removal only marks an
 * entry; Compact erases marked ones once no invocation is active, which depth_ tracks through
 * nested calls.
 */
#include "platform/core/EventList.h"

#include <algorithm>

namespace platform {

EventList::EventList(const EventList& other) { *this = other; }

EventList& EventList::operator=(const EventList& other) {
    if (this == &other) return *this;
    entries_.clear();
    for (const auto& e : other.entries_)
        if (!e->removed) entries_.push_back(std::make_unique<Entry>(Entry{e->handle, e->callback, false}));
    // Handles are copied too, so the counter must follow, or a new listener could get one already
    // in use.
    next_ = other.next_;
    return *this;
}

EventList::Handle EventList::AddListener(Callback cb) {
    const Handle h = next_++;
    entries_.push_back(std::make_unique<Entry>(Entry{h, std::move(cb), false}));
    return h;
}

void EventList::RemoveListener(Handle handle) {
    for (auto& e : entries_)
        if (e->handle == handle) e->removed = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

void EventList::RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

void EventList::Invoke() {
    ++depth_;
    // A fixed count: callbacks added meanwhile run from the next invocation.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A callback may add a listener and move the vector's storage; the entry itself stays put.
        Entry* e = entries_[i].get();
        if (!e->removed && e->callback) e->callback();
    }
    --depth_;
    // Only the outermost invocation erases, since an outer loop still relies on its indices.
    if (depth_ == 0 && dirty_) Compact();
}

int EventList::listenerCount() const {
    return int(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

void EventList::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                   entries_.end());
    dirty_ = false;
}

}  // namespace platform
