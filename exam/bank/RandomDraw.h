#pragma once
// The random draw used wherever an order is shuffled by rejection (test
// assembly, answer order, drag-and-drop options): r = floor((hi - lo + 1) * u + lo)
// with u uniform in [0, 1) at single precision. The generator is seeded once per
// process, so draws in quick succession still differ.
#include <cstdint>

namespace quillor::bank {

// An integer between lo and hi inclusive (lo when hi < lo).
int drawBetween(int lo, int hi);
// u in [0, 1), single precision.
float nextUniform();
// Restarts the generator from a fixed seed (tests that want a repeatable order).
void reseedForTesting(std::uint32_t seed);

} // namespace quillor::bank
