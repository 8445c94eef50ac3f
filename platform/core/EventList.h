#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Parameterless callbacks invoked in the order they were added. Adding or removing during an
// invocation is safe: an added callback runs from the next invocation, a removed one never again.
class EventList {
public:
    using Callback = std::function<void()>;
    using Handle = std::uint32_t;

    EventList() = default;
    // Copies the live callbacks (an object cloned from a template keeps its wiring).
    EventList(const EventList& other);
    EventList& operator=(const EventList& other);
    EventList(EventList&&) noexcept = default;
    EventList& operator=(EventList&&) noexcept = default;

    Handle AddListener(Callback cb);
    void RemoveListener(Handle handle);
    void RemoveAllListeners();
    void Invoke();
    int listenerCount() const;

    // Visits the live callbacks in order, so tools can read back wiring that a scene file made.
    template <typename F> void ForEachListener(F&& visit) const {
        for (const auto& e : entries_)
            if (!e->removed) visit(e->callback);
    }

private:
    struct Entry {
        Handle handle;
        Callback callback;
        bool removed;
    };
    void Compact();

    // Entries keep their address while a callback runs, even if another is added meanwhile.
    std::vector<std::unique_ptr<Entry>> entries_;
    Handle next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
