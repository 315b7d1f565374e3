#pragma once
// The "min" statistic of a Google Benchmark run with repetitions: the fastest repetition, which on a
// busy machine is the closest to the cost itself. Use it as
//   BENCHMARK(Name)->ComputeStatistics("min", bench_support::Fastest);
#include <algorithm>
#include <vector>

namespace bench_support {

inline double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace bench_support
