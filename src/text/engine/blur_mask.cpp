/*
 * Blurs a mask in two one-dimensional passes, rows into a scratch buffer and then columns back
 * into the mask, and keeps the larger of blurred and original value for each byte. Both passes
 * share one fixed-point kernel, so floating point is needed only to build it.
 */
#include "text/engine/blur_mask.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere
{
namespace
{
// Integer weights summing to 1 << 16.
std::vector<int> Kernel(float sigma)
{
    // Three sigmas to each side: sigma 1.5 gives ceil(4.5) = 5, so the kernel has 11 weights.
    int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3)));
    std::vector<double> weights(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k)
    {
        const int i = static_cast<int>(k) - radius;
        sum += weights[k] = std::exp(-(i * i) / (2.0 * sigma * sigma));
    }
    std::vector<int> kernel(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        kernel[i] = static_cast<int>(std::lround(weights[i] / sum * 65536));
    return kernel;
}

// Taps past either end of the line are left out and the weights are not rescaled, so coverage
// fades towards the border as if zeros lay beyond it. `in` and `out` must be separate buffers,
// since later sums still read earlier inputs.
void Pass(const std::uint8_t* in, std::uint8_t* out, int count, int step, const std::vector<int>& kernel)
{
    int radius = static_cast<int>(kernel.size() / 2);
    for (int i = 0; i < count; ++i)
    {
        int total = 0;
        int from = std::max(0, i - radius), to = std::min(count - 1, i + radius);
        for (int j = from; j <= to; ++j)
        {
            const int tap = j - i + radius;
            total += kernel[static_cast<std::size_t>(tap)] * in[static_cast<std::ptrdiff_t>(j) * step];
        }
        // Adding 32768, half of 65536, makes the shift round to nearest.
        out[static_cast<std::ptrdiff_t>(i) * step] =
            static_cast<std::uint8_t>(std::min(255, (total + 32768) >> 16));
    }
}
} // namespace

void BlurSolid(std::uint8_t* mask, int width, int height, int stride, float sigma)
{
    if (sigma <= 0 || width <= 0 || height <= 0)
        return;
    auto kernel = Kernel(sigma);
    std::size_t bytes = static_cast<std::size_t>(stride) * height;
    std::vector<std::uint8_t> sharp(mask, mask + bytes), across(bytes);
    for (int y = 0; y < height; ++y)
        Pass(mask + static_cast<std::size_t>(y) * stride,
             across.data() + static_cast<std::size_t>(y) * stride, width, 1, kernel);
    for (int x = 0; x < width; ++x)
        Pass(across.data() + x, mask + x, height, stride, kernel);
    for (std::size_t i = 0; i < bytes; ++i)
        mask[i] = std::max(mask[i], sharp[i]);
}

} // namespace quillmere
