#include "bank/RandomDraw.h"

#include <chrono>
#include <cmath>
#include <random>

namespace quillor::bank {

namespace {
std::mt19937& generator()
{
    static std::mt19937 gen([] {
        std::random_device rd;
        auto clock = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return rd() ^ clock;
    }());
    return gen;
}
} // namespace

float nextUniform()
{
    // 24 random bits give every single-precision value of [0, 1) on the grid 2^-24.
    std::uint32_t bits = generator()() >> 8;
    return static_cast<float>(bits) / 16777216.0f;
}

int drawBetween(int lo, int hi)
{
    if (hi < lo) return lo;
    double span = static_cast<float>(hi - lo + 1);
    double r = std::floor(span * static_cast<double>(nextUniform()) + static_cast<float>(lo));
    int v = static_cast<int>(r);
    // Rounding of very large spans to single precision must not leave the range.
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

void reseedForTesting(std::uint32_t seed) { generator().seed(seed); }

} // namespace quillor::bank
