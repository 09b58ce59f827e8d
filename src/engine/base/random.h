#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The one source of randomness, so that a run with a fixed seed repeats exactly.
class Random
{
public:
    static void Seed(std::uint64_t seed) { Generator().seed(seed); }
    // A whole number in [minimum, maximum).
    static int Range(int minimum, int maximum)
    {
        if (maximum <= minimum)
            return minimum;
        return std::uniform_int_distribution<int>(minimum, maximum - 1)(Generator());
    }
    // A number in [minimum, maximum].
    static float Range(float minimum, float maximum)
    {
        if (maximum <= minimum)
            return minimum;
        return std::uniform_real_distribution<float>(minimum, maximum)(Generator());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Generator()
    {
        static std::mt19937_64 generator{0x5157'494c'4c4dULL};
        return generator;
    }
};

} // namespace engine
