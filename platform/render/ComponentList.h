#pragma once

#include <algorithm>
#include <vector>

namespace platform {

// The active components of one kind, in the order they became active.
template <typename T> class ComponentList {
public:
    void Add(T& c) {
        if (std::find(items_.begin(), items_.end(), &c) == items_.end()) items_.push_back(&c);
    }
    void Remove(T& c) {
        auto it = std::find(items_.begin(), items_.end(), &c);
        if (it != items_.end()) items_.erase(it);
    }
    // Room for this many more, so that components that come and go (a pool's) never grow the list.
    void Reserve(std::size_t more) { items_.reserve(items_.size() + more); }
    const std::vector<T*>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<T*> items_;
};

}  // namespace platform
