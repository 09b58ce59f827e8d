/*
 * Supplies the theme, picks readable text colours and draws the kit's sprites in code. Rounded,
 * Outline and Shadow each describe a shape as a function from pixel to opacity; Make turns that
 * into a white sprite with sliced borders, and Cached shares the result among its users. The cache
 * holds weak pointers, so a sprite lives only as long as something uses it and is drawn again
 * afterwards.
 */
#include "text/widgets/theme.h"

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace quillmere::widgets
{
namespace
{
// Coverage of a pixel by a rounded square of `side` pixels with corner radius `radius`, inset by `inset`.
float Coverage(int x, int y, int side, float radius, float inset)
{
    float r = radius - inset;
    // The corner centres lie between low and high. Clamping the pixel's centre to that range gives
    // the nearest point of the inner square, so one distance test serves corners, edges and middle
    // alike.
    float low = inset + r, high = float(side) - inset - r;
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    float cx = std::clamp(px, low, high);
    float cy = std::clamp(py, low, high);
    float distance = std::hypot(px - cx, py - cy);
    // The half pixel spreads the edge over one pixel of distance. With radius 48, a pixel 47.5
    // from the centre gets 1, one at 48 gets 0.5 and one at 48.5 gets 0.
    return std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
}

template <class Shade>
std::shared_ptr<const engine::Sprite> Make(int side, float border, Shade shade)
{
    engine::Image image = engine::Image::Filled(side, side, {255, 255, 255, 0});
    // `shade` must answer 0 to 1, as the product has to fit a byte. Only the alpha varies; the
    // white lets an image's colour tint the shape.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(shade(x, y) * 255))});
    auto texture = engine::Texture::FromImage(image);
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(std::move(texture)));
    sprite->border = {border, border, border, border};
    return sprite;
}

// Shared while shown: a sprite made under a window that has since closed is not handed out again.
std::shared_ptr<const engine::Sprite>
Cached(std::tuple<int, int, int, int> key, const std::function<std::shared_ptr<const engine::Sprite>()>& make)
{
    // The key's first number tells the shapes apart (0 rounded, 1 outline, 2 shadow), so equal
    // measurements do not collide. A new shape needs a number of its own.
    static std::map<std::tuple<int, int, int, int>, std::weak_ptr<const engine::Sprite>> cache;
    if (auto found = cache[key].lock())
        return found;
    auto made = make();
    // A null result leaves an expired entry, so the next call tries again.
    cache[key] = made;
    return made;
}
} // namespace

// Made on the first call and shared from then on, so references to it stay valid while the program
// runs.
const Theme& CurrentTheme()
{
    static const Theme theme;
    return theme;
}

namespace
{
float Luminance(glm::vec4 colour)
{
    // Undoes the sRGB curve, because luminance has to be summed from linear light.
    auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}
} // namespace

float ContrastRatio(glm::vec4 a, glm::vec4 b)
{
    const float x = Luminance(a), y = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05 = 21. Alpha is ignored.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

glm::vec4 ReadableOn(glm::vec4 wanted, glm::vec4 ground)
{
    if (ContrastRatio(wanted, ground) >= 4.5f)
        return wanted;
    // The theme's light text on paper has a contrast of about 1, so onPaper is returned, at about
    // 13. The substitute is the better of the two, not one that is sure to reach 4.5.
    const Theme::Colours& colours = CurrentTheme().colours;
    return ContrastRatio(colours.text, ground) >= ContrastRatio(colours.onPaper, ground) ? colours.text
                                                                                         : colours.onPaper;
}

std::shared_ptr<const engine::Sprite> Theme::Rounded(int radius) const
{
    return Cached({0, radius, 0, 0},
                  [radius]
                  {
                      // Two corners and a middle of two pixels to stretch: radius 48 gives a side
                      // of 98 with borders of 48.
                      int side = radius * 2 + 2;
                      return Make(side, float(radius),
                                  [&](int x, int y) { return Coverage(x, y, side, float(radius), 0); });
                  });
}

std::shared_ptr<const engine::Sprite> Theme::Outline(int radius, int stroke) const
{
    return Cached({1, radius, stroke, 0},
                  [radius, stroke]
                  {
                      int side = radius * 2 + 2;
                      return Make(side, float(radius),
                                  [&](int x, int y)
                                  {
                                      // The inset shape shares the outer one's corner centres, so
                                      // taking it away leaves a ring of even width. With radius 48
                                      // and stroke 2, pixels 0 and 1 of a straight edge stay
                                      // opaque and pixel 2 is clear.
                                      return Coverage(x, y, side, float(radius), 0) -
                                             Coverage(x, y, side, float(radius), float(stroke));
                                  });
                  });
}

std::shared_ptr<const engine::Sprite> Theme::Shadow(int radius, int blur) const
{
    return Cached({2, radius, blur, 0},
                  [radius, blur]
                  {
                      // The blur lies outside the rounded shape, so the sprite needs `blur` more
                      // pixels on each side, and its borders cover radius and blur together.
                      int side = (radius + blur) * 2 + 2;
                      float reach = float(radius + blur);
                      return Make(side, reach,
                                  [&](int x, int y)
                                  {
                                      const float px = static_cast<float>(x) + 0.5f;
                                      const float py = static_cast<float>(y) + 0.5f;
                                      float cx = std::clamp(px, reach, float(side) - reach);
                                      float cy = std::clamp(py, reach, float(side) - reach);
                                      float outside = std::hypot(px - cx, py - cy) - float(radius);
                                      float t = std::clamp(1 - outside / float(blur), 0.0f, 1.0f);
                                      // Squaring makes the shadow thin out softly towards its rim:
                                      // 0.45 under the shape, about 0.11 halfway through the blur
                                      // and 0 at its end.
                                      return 0.45f * t * t;
                                  });
                  });
}

} // namespace quillmere::widgets
