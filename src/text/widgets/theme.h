#pragma once

#include <glm/vec4.hpp>
#include <memory>

namespace engine
{
struct Sprite;
}

namespace quillmere::widgets
{

// The look of every screen: a bookshop at night. Deep ink-blue ground, warm paper for story text, one coral
// accent, teal for gems. Lengths are canvas units (the canvas is 1080 wide); everything sits on a 24-unit
// grid, and text on its colours keeps a contrast of at least 4.5:1.
struct Theme
{
    struct Colours
    {
        glm::vec4 ground{0.063f, 0.090f, 0.169f, 1};     // #10172B
        glm::vec4 raised{0.118f, 0.157f, 0.267f, 1};     // #1E2844, cards on the ground
        glm::vec4 raisedHigh{0.173f, 0.220f, 0.345f, 1}; // #2C3858, wells and chips on a card
        glm::vec4 paper{0.969f, 0.929f, 0.855f, 1};      // #F7EDDA, story text's page
        glm::vec4 onPaper{0.165f, 0.133f, 0.200f, 1};    // #2A2233
        glm::vec4 text{0.957f, 0.933f, 0.886f, 1};       // #F4EEE2 on the ground
        glm::vec4 textMuted{0.710f, 0.741f, 0.816f, 1};  // #B5BDD0
        glm::vec4 accent{1.0f, 0.478f, 0.388f, 1};       // #FF7A63 coral
        glm::vec4 onAccent{0.063f, 0.090f, 0.169f, 1};   // ink on coral
        glm::vec4 gem{0.169f, 0.702f, 0.659f, 1};        // #2BB3A8 teal
        glm::vec4 onGem{0.063f, 0.090f, 0.169f, 1};
        glm::vec4 danger{1.0f, 0.561f, 0.478f, 1}; // #FF8F7A, warnings on the ground
        glm::vec4 scrim{0.020f, 0.031f, 0.071f, 0.78f};
        glm::vec4 standIn{0.980f, 0.784f, 0.298f, 1}; // #FAC84C, the stand-in ribbon
    };
    // One type scale; labels multiply it by their language's font scale.
    struct Type
    {
        float display = 80;
        float title = 64;
        float heading = 52;
        float body = 40;
        float caption = 32;
    };

    Colours colours;
    Type type;
    // The spacing grid and its multiples.
    static constexpr float Grid = 24;
    // The smallest side of anything that can be pressed.
    static constexpr float MinTarget = 120;
    static constexpr float ButtonHeight = 144;
    static constexpr float CardRadius = 48;
    static constexpr float ScreenMargin = 48;
    // Seconds of a view's fade in or out.
    static constexpr float FadeSeconds = 0.25f;

    // White shapes to tint, 9-sliced so that their corners keep their radius at any size. Made on first use
    // and shared while anything shows them.
    std::shared_ptr<const engine::Sprite> Rounded(int radius) const;
    std::shared_ptr<const engine::Sprite> Pill() const { return Rounded(72); }
    // A rounded outline `stroke` units wide.
    std::shared_ptr<const engine::Sprite> Outline(int radius, int stroke) const;
    // A soft rounded shadow, to draw a few units below a card.
    std::shared_ptr<const engine::Sprite> Shadow(int radius, int blur) const;
};

const Theme& CurrentTheme();

// The contrast ratio of two opaque colours (1 to 21), from their relative luminance.
float ContrastRatio(glm::vec4 a, glm::vec4 b);
// `wanted` when it reads on `ground` (a contrast of 4.5:1 or more), else the better reading of the theme's
// text colours for a light and for a dark ground.
glm::vec4 ReadableOn(glm::vec4 wanted, glm::vec4 ground);

} // namespace quillmere::widgets
