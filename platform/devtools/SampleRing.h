#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// The last samples of up to kMaxColumns numbers, each at a time: storage is taken once, at
// construction, and a full ring overwrites its oldest sample, so that sampling every frame allocates
// nothing.
class SampleRing {
public:
    static constexpr int kMaxColumns = 4;

    // At least one sample and one column, columns at most kMaxColumns.
    SampleRing(std::size_t capacity, int columns);

    std::size_t capacity() const { return times_.size(); }
    std::size_t size() const { return size_; }
    int columns() const { return columns_; }

    // A time before the newest sample's starts the ring again (the clock was reset).
    void Push(double time, const double* values);
    void Clear();

    // Samples count from the oldest (0) to the newest (size() - 1).
    double time(std::size_t i) const { return times_[Slot(i)]; }
    double value(std::size_t i, int column) const {
        return values_[Slot(i) * std::size_t(columns_) + std::size_t(column)];
    }
    // The first sample at or after time t (size() when none is).
    std::size_t FirstAtOrAfter(double t) const;

private:
    std::size_t Slot(std::size_t i) const { return (start_ + i) % times_.size(); }

    std::vector<double> times_;
    std::vector<double> values_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
    int columns_ = 1;
};

}  // namespace platform
