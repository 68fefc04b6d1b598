// The shared random generator: whole numbers in [min, max), reals in [min, max], reseeding.
// Deterministic for a given seed on every platform (no std distributions, whose results
// differ between standard libraries).
#pragma once

#include <cstdint>

namespace sl {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    // Whole number in [min, max); min when max <= min.
    int range(int min, int max);
    // Real number in [min, max].
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }
    uint32_t next();

private:
    uint64_t s_[2] = {0, 0};
};

}  // namespace sl
