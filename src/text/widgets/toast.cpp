/*
 * Shows a short message on a pill near the bottom of the canvas and hides it after a while. Create
 * builds the pill, its label and a Fader on one object, and the Toast keeps handles to the last
 * two. Show sets the text and starts the Run routine, which fades the pill in, waits and fades it
 * out.
 */
#include "text/widgets/toast.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere::widgets
{

Toast& Toast::Create(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Toast", canvas);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    // The width is relative to the canvas: 4 * 48 = 192 units less, so 888 of 1080, with 96 free
    // on each side.
    rect.SetSizeDelta({-4 * Theme::ScreenMargin, 0});
    rect.SetAnchoredPosition({0, Theme::Grid * 10});
    auto& pill = rect.Owner().AddComponent<engine::UiImage>();
    pill.SetSprite(theme.Rounded(int(Theme::CardRadius)));
    pill.SetType(engine::UiImage::Type::Sliced);
    pill.SetColour(theme.colours.paper);
    pill.SetRaycastTarget(false);
    auto& column = rect.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({Theme::Grid * 2, Theme::Grid * 2, Theme::Grid * 1.5f, Theme::Grid * 1.5f});
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    rect.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    LabelStyle style;
    style.size = theme.type.body;
    style.colour = theme.colours.onPaper;
    style.alignment = engine::Alignment::MiddleCentre;
    style.readingEdge = false;
    // A blank is no string key, so this makes a plain label whose text Show can replace directly.
    auto& label = MakeLabel(rect, " ", style);
    auto& fader = rect.Owner().AddComponent<Fader>();
    auto& toast = rect.Owner().AddComponent<Toast>();
    toast.label_ = label;
    toast.fader_ = fader;
    return toast;
}

void Toast::Show(const std::string& message)
{
    if (!label_ || !fader_)
        return;
    label_->SetText(message);
    // Stops the previous countdown, which would otherwise hide the new message too early.
    running_.Stop();
    running_ = StartRoutine(Run());
}

// Keeps answering the last message after the toast has faded; the static empty string gives the
// reference something to point to once the label is gone.
const std::string& Toast::Message() const
{
    static const std::string none;
    return label_ ? label_->Text() : none;
}

// Turns false as the fade-out begins, while the pill can still be seen.
bool Toast::IsShowing() const
{
    return fader_ && fader_->IsShown();
}

engine::Routine Toast::Run()
{
    fader_->Show();
    // A toast informs; it takes no taps.
    fader_->Group().SetBlocksRaycasts(false);
    co_await engine::WaitRealSeconds{ShowSeconds};
    fader_->Hide();
}

} // namespace quillmere::widgets
