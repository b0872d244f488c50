#pragma once
// The value below which `fraction` of the measured values lie (nearest rank), for the benchmarks'
// p50 and p99 lines. `values` must not be empty.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vellomir::bench {

inline double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace vellomir::bench
