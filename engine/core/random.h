#pragma once
// The uniform random service: integer draws a <= n < b, real draws a <= x <= b.
// Seeded, and with its own mapping from the generator so a seed gives the same draws everywhere.
#include <cstdint>
#include <random>

namespace bx {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : _gen(seed) {}
    void Seed(uint32_t seed) { _gen.seed(seed); }

    // a <= n < b; returns a when the range is empty.
    int Range(int a, int b) {
        if (b <= a) return a;
        uint64_t span = uint64_t(int64_t(b) - int64_t(a));
        return int(int64_t(a) + int64_t((uint64_t(_gen()) * span) >> 32));
    }
    // a <= x <= b.
    float Range(float a, float b) { return a + (b - a) * Value(); }
    // 0 <= x <= 1.
    float Value() { return float(double(_gen()) / double(0xffffffffu)); }

private:
    std::mt19937 _gen;
};

}  // namespace bx
