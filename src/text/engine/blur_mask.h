#pragma once

#include <cstdint>

namespace quillmere
{

// Blurs an 8-bit coverage mask in place with a separable Gaussian of `sigma` pixels, then keeps the sharp
// coverage wherever it is stronger: solid inside, fuzzy outside.
void BlurSolid(std::uint8_t* mask, int width, int height, int stride, float sigma);

} // namespace quillmere
