/*
 * Builds the gem readout in code: a single object carries the fader, the pill image, the row
 * layout and the size fitter, with an icon and a label inside it. Create hands the fader and the
 * label to the GemReadout component, which drives them from then on. A small helper component on
 * the same object keeps the pill in its corner.
 */
#include "account/wallet/gem_readout.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

namespace
{
// Keeps the pill in the upper corner where reading starts: the left one, or the right one for right-to-left
// languages.
class ReadingStartCorner : public engine::Component
{
public:
    void Start() override { Place(); }
    // Placed again whenever the language changes direction.
    void LateUpdate() override
    {
        // mirrored_ holds the direction of the last placement, so the rect is rewritten only when
        // that changes.
        if (RightToLeft() != mirrored_)
            Place();
    }

private:
    void Place()
    {
        mirrored_ = RightToLeft();
        auto& rect = RectOf(Owner());
        // The story's own buttons (the self-hiding row, the wardrobe) stand at the other end.
        const float x = mirrored_ ? 1.0f : 0.0f;
        // Anchors and pivot name the same corner, so the pill's own corner is tied to the parent's
        // and a longer number makes the pill grow inwards, not off the screen.
        rect.SetAnchors({x, 1}, {x, 1});
        rect.SetPivot({x, 1});
        const float margin = Theme::ScreenMargin;
        // The offset points inwards from the corner, so x changes sign with the side and y is
        // negative because up is positive. A margin of 10 gives (10, -20) on the left and (-10,
        // -20) on the right.
        rect.SetAnchoredPosition({mirrored_ ? -margin : margin, -margin * 2});
    }

    bool mirrored_ = false;
};
} // namespace

GemReadout& GemReadout::Create(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("GemReadout", parent);
    auto& readout = rect.Owner().AddComponent<GemReadout>();
    readout.canvasGroup = engine::Handle<Fader>(rect.Owner().AddComponent<Fader>());

    auto& pill = rect.Owner().AddComponent<engine::UiImage>();
    pill.SetSprite(theme.Pill());
    pill.SetType(engine::UiImage::Type::Sliced);
    pill.SetColour(theme.colours.raised);
    // The pill only displays, so its image must not catch taps meant for what lies beneath it.
    pill.SetRaycastTarget(false);
    auto& row = rect.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({Theme::Grid * 1.5f, Theme::Grid * 2, Theme::Grid, Theme::Grid});
    row.SetSpacing(Theme::Grid / 2);
    row.SetChildAlignment(engine::Alignment::MiddleCentre);
    // The row sizes its children to their preferred size and the fitter below sizes the pill to
    // the row, so the pill follows the number's width. Forced expansion stays off so that no spare
    // space is shared out between icon and label.
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);
    auto& fitter = rect.Owner().AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(engine::ContentSizeFitter::Fit::PreferredSize);
    fitter.SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);

    MakeIcon(rect, "gem", 64, theme.colours.gem);
    LabelStyle style;
    style.size = theme.type.heading;
    style.colour = theme.colours.text;
    style.alignment = engine::Alignment::MiddleCentre;
    style.readingEdge = false;
    style.lineHeight = 1;
    // OnGemsUpdated writes through this handle; until its first call the label reads "0".
    readout.readoutText = engine::Handle<I18NText>(MakeLabel(rect, "0", style));
    rect.Owner().AddComponent<ReadingOrder>();
    rect.Owner().AddComponent<ReadingStartCorner>();
    return readout;
}

} // namespace quillmere
