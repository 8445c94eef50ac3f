#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The median and the range of a few repeated measurements.
struct Spread {
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;

    static Spread Of(std::vector<double> values) {
        Spread s;
        if (values.empty()) return s;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        s.median = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
        s.min = values.front();
        s.max = values.back();
        return s;
    }
};

}  // namespace bench
