#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <vector>

namespace bench
{

// Prints one "name value" line: the form `./run bench` promises.
void Figure(std::string_view name, double value);

// Milliseconds spent in `work`, on the steady clock.
template <class F>
double Milliseconds(F&& work)
{
    auto began = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// The value below which `share` (0 to 1) of the samples lie.
inline double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    auto index = static_cast<std::size_t>(std::lround(share * static_cast<double>(samples.size() - 1)));
    return samples[std::min(index, samples.size() - 1)];
}

inline double Median(std::vector<double> samples)
{
    return Percentile(std::move(samples), 0.5);
}

} // namespace bench
