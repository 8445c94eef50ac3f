/*
 * Stores samples row by row in a flat array, with start_ marking the oldest row and Slot turning
 * an age into a position. Push keeps times in order, which FirstAtOrAfter needs for its binary
 * search.
 */
#include "platform/devtools/SampleRing.h"

#include <algorithm>

namespace platform {

SampleRing::SampleRing(std::size_t capacity, int columns)
    : times_(std::max<std::size_t>(capacity, 1)), columns_(std::clamp(columns, 1, kMaxColumns)) {
    values_.resize(times_.size() * std::size_t(columns_));
}

void SampleRing::Push(double time, const double* values) {
    if (size_ > 0 && time < this->time(size_ - 1)) Clear();
    std::size_t slot = 0;
    if (size_ < times_.size()) {
        slot = Slot(size_++);
    } else {
        // When full, the oldest slot is reused: with 4 slots and start_ 3, slot 3 is written and
        // start_ wraps to 0.
        slot = start_;
        start_ = (start_ + 1) % times_.size();
    }
    times_[slot] = time;
    std::copy(values, values + columns_, values_.begin() + std::ptrdiff_t(slot * std::size_t(columns_)));
}

void SampleRing::Clear() {
    start_ = 0;
    size_ = 0;
}

std::size_t SampleRing::FirstAtOrAfter(double t) const {
    // Times only grow from the oldest sample to the newest.
    std::size_t lo = 0, hi = size_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (time(mid) < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace platform
