/*
 * Builds two pieces of the gameplay HUD, the tap hint along the bottom and the button strip along
 * the top. Each function creates the rects and layout, adds the component that drives them and
 * fills in that component's handles. The hint starts transparent, while the button strip is left
 * for its manager to show.
 */
#include "playback/hud/gameplay_hud_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/hud/hud_buttons_manager.h"
#include "playback/hud/touch_notification.h"
#include "text/widgets/badge.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;
}

TouchNotification& BuildTapHint(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("TapHint", canvas);
    root.SetAnchors({0, 0}, {1, 0});
    root.SetPivot({0.5f, 0});
    root.SetAnchoredPosition({0, 72});
    // The anchors span the full width, so the negative size delta takes one screen margin off each
    // side.
    root.SetSizeDelta({-2 * Theme::ScreenMargin, 72});
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    // The hint is only a picture to the pointer: taps on it go through to what lies below.
    group.SetBlocksRaycasts(false);
    auto& row = root.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildAlignment(engine::Alignment::MiddleRight);
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    Badge("forward", "__TapToContinue", theme.colours.raised, theme.colours.text, "Tap to continue")
        .BuildIn(root);
    root.Owner().AddComponent<ReadingOrder>();
    auto& hint = root.Owner().AddComponent<TouchNotification>();
    hint.canvasGroup = &group;
    group.SetAlpha(0);
    return hint;
}

HUDButtonsManager& BuildHudButtons(engine::RectTransform& canvas)
{
    auto& root = NewRect("HudButtons", canvas);
    root.SetAnchors({0, 1}, {1, 1});
    root.SetPivot({0.5f, 1});
    root.SetSizeDelta({0, Theme::MinTarget + 2 * Theme::ScreenMargin});
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    auto& row = NewRect("ButtonRow", root);
    row.SetOffsetMin({Theme::ScreenMargin, Theme::ScreenMargin});
    row.SetOffsetMax({-Theme::ScreenMargin, -Theme::ScreenMargin});
    auto& layout = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::Grid);
    layout.SetChildAlignment(engine::Alignment::MiddleRight);
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    row.Owner().AddComponent<ReadingOrder>();
    auto& hud = root.Owner().AddComponent<HUDButtonsManager>();
    hud.canvasGroup = &group;
    hud.touchArea = &root;
    // The hidden place is one full strip height above the shown one, the same sum as the root's
    // height above. Change both together, or the row may stop short of the edge.
    hud.animationTargets.push_back({&row, {0, Theme::MinTarget + 2 * Theme::ScreenMargin}});
    return hud;
}

engine::RectTransform& ButtonRow(HUDButtonsManager& hud)
{
    // Relies on BuildHudButtons having put the row first in animationTargets. Another target
    // inserted before it would be returned instead, and an empty list is not allowed here.
    return *hud.animationTargets.front().transform;
}

} // namespace quillmere
