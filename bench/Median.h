#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The middle of the timings: one slow round (a cache, the machine) does not move it.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Two programs timed next to each other in each round: a slower spell of the
// machine weighs on both sides of a round's ratio alike.
struct PairedRatios {
    double median, lowest, highest;
};

inline PairedRatios RatiosOfRounds(const std::vector<double>& over, const std::vector<double>& under) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < over.size() && round < under.size(); ++round)
        ratios.push_back(over[round] / under[round]);
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    return {Median(ratios), *lowest, *highest};
}
