/*
 * Answers with the pinned density if there is one, otherwise works it out from the window's width
 * at each call.
 */
#include "shell/widgets/screen_density.h"

#include "engine/ui/ui_system.h"

namespace quillmere
{
namespace
{
constexpr float PhoneWidthInches = 1080.0f / 420.0f;
std::optional<float> pinned;
} // namespace

float ScreenDpi()
{
    if (pinned)
        return *pinned;
    float width = engine::UiSystem::ScreenSize().x;
    // Without a width, 160 is used.
    return width > 0 ? width / PhoneWidthInches : 160;
}

void SetScreenDpi(std::optional<float> dpi)
{
    pinned = dpi;
}

} // namespace quillmere
