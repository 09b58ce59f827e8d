/*
 * Builds modal sheets and fades views in and out. SheetOf makes a root that fills the parent and
 * carries the scrim and the Fader, then puts the panel with its parts inside it. Callers get the
 * panel, and SheetFader climbs from there to the root's Fader, so the panel must stay a direct
 * child of the root. A Fader switches input at once and lets only the alpha take time.
 */
#include "text/widgets/sheet.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/card.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere::widgets
{

// Reuses a canvas group already on the object. Show, Hide and Group use group_ unchecked, so Awake
// must have run before them.
void Fader::Awake()
{
    group_ = Owner().GetComponent<engine::CanvasGroup>();
    if (!group_)
        group_ = &Owner().AddComponent<engine::CanvasGroup>();
    group_->SetAlpha(0);
    group_->SetInteractable(false);
    group_->SetBlocksRaycasts(false);
}

void Fader::Show(bool animate)
{
    shown_ = true;
    Owner().SetActive(true);
    // Moves the view in front of its siblings, so the one shown last lies on top.
    Owner().SetAsLastSibling();
    group_->SetInteractable(true);
    group_->SetBlocksRaycasts(true);
    FadeTo(1, animate);
}

// Taps stop as the fade begins, not when it ends. The object stays active at alpha 0.
void Fader::Hide(bool animate)
{
    shown_ = false;
    group_->SetInteractable(false);
    group_->SetBlocksRaycasts(false);
    FadeTo(0, animate);
}

void Fader::FadeTo(float alpha, bool animate)
{
    // Cancelled even for an instant change, since a running fade would overwrite the alpha set
    // below.
    tween_.Cancel();
    if (!animate)
    {
        group_->SetAlpha(alpha);
        return;
    }
    // The tween may outlast the group, so it holds a handle and does nothing once the group is
    // gone.
    engine::Handle<engine::CanvasGroup> group(group_);
    // Starts from the present alpha, so hiding a view that is half faded in runs from 0.5 to 0
    // without a jump.
    tween_ = engine::Tweens::Value(group_->Alpha(), alpha, Theme::FadeSeconds,
                                   [group](float value)
                                   {
                                       if (auto* alive = group.Get())
                                           alive->SetAlpha(value);
                                   })
                 .SetTarget(engine::Handle<engine::Object>(group_))
                 .SetIgnoreTimeScale();
}

engine::RectTransform& SheetOf(engine::RectTransform& parent, const std::string& name,
                               SheetPlacement placement, const std::vector<Part>& parts)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect(name, parent);
    auto& scrim = root.Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(theme.colours.scrim);
    root.Owner().AddComponent<Fader>();

    engine::RectTransform* panel = nullptr;
    if (placement == SheetPlacement::Centre)
        panel = &CardOf(root, "Panel", parts);
    else
    {
        panel = &NewRect("Panel", root);
        // Anchored to the bottom edge with the pivot there too, so the panel grows upwards as its
        // content gets taller.
        panel->SetAnchors({0, 0}, {1, 0});
        panel->SetPivot({0.5f, 0});
        // The lower corners reach below the screen, so that only the upper ones show.
        float radius = Theme::CardRadius;
        panel->SetAnchoredPosition({0, -radius});
        auto& face = panel->Owner().AddComponent<engine::UiImage>();
        face.SetSprite(theme.Rounded(int(radius)));
        face.SetType(engine::UiImage::Type::Sliced);
        face.SetColour(theme.colours.raised);
        auto& column = panel->Owner().AddComponent<engine::VerticalLayoutGroup>();
        float inset = Theme::Grid * 2;
        // The bottom padding makes up for the part below the screen: 48 + 48 + 24 = 120 units, of
        // which 48 are hidden, leaving 72 under the last part.
        column.SetPadding({inset, inset, inset, inset + radius + Theme::Grid});
        column.SetSpacing(Theme::Grid);
        column.SetChildControlSize(true, true);
        column.SetChildForceExpand(true, false);
        panel->Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::Fit::PreferredSize);
        BuildAll(*panel, parts);
    }
    return *panel;
}

// Takes only a panel returned by SheetOf or Sheet; neither the parent nor its Fader is checked for
// null.
Fader& SheetFader(engine::RectTransform& panel)
{
    return *panel.Owner().Parent()->GetComponent<Fader>();
}

// The canvas has no parent to stretch over or take a layer from, so it is created directly and not
// through NewRect.
engine::RectTransform& MakeCanvas(const std::string& name, int sortOrder)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    object.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
    object.AddComponent<engine::CanvasScaler>();
    return RectOf(object);
}

} // namespace quillmere::widgets
