/*
 * Builds a rounded panel whose height follows a column of parts, over a shadow and a face that the
 * column skips. CardOf makes both backdrops before the parts, which keeps them behind, and the
 * parts are built last into the finished column. CardFace later finds the face by its child name,
 * so that name must match in both places.
 */
#include "text/widgets/card.h"

#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere::widgets
{
namespace
{
// A picture behind the card's parts that the card's layout leaves alone.
engine::UiImage& Backdrop(engine::RectTransform& card, const std::string& name, glm::vec2 grow,
                          glm::vec2 shift)
{
    auto& rect = NewRect(name, card);
    // Growing moves each edge outwards and the shift then moves the whole picture. The shadow,
    // with a grid of 24, gets offsets of (-24, -36) and (24, 12), so it reaches further below the
    // card than above.
    rect.SetOffsetMin(-grow + shift);
    rect.SetOffsetMax(grow + shift);
    rect.Owner().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    image.SetType(engine::UiImage::Type::Sliced);
    return image;
}
} // namespace

engine::RectTransform& CardOf(engine::RectTransform& parent, const std::string& name,
                              const std::vector<Part>& parts)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // The anchors span the parent's width, so the negative delta takes one margin off each side.
    // The zero height is only a start, which the fitter replaces.
    rect.SetSizeDelta({-2 * Theme::ScreenMargin, 0});

    auto& shadow = Backdrop(rect, "Shadow", glm::vec2(Theme::Grid), {0, -Theme::Grid / 2});
    shadow.SetSprite(theme.Shadow(int(Theme::CardRadius), int(Theme::Grid)));
    shadow.SetColour({0, 0, 0, 1});
    // The shadow reaches past the card's edges and must not catch taps there. The face keeps its
    // default.
    shadow.SetRaycastTarget(false);
    auto& face = Backdrop(rect, "Face", glm::vec2(0), glm::vec2(0));
    face.SetSprite(theme.Rounded(int(Theme::CardRadius)));
    face.SetColour(theme.colours.raised);

    auto& column = rect.Owner().AddComponent<engine::VerticalLayoutGroup>();
    float inset = Theme::Grid * 2;
    column.SetPadding({inset, inset, inset, inset});
    column.SetSpacing(Theme::Grid);
    column.SetChildAlignment(engine::Alignment::UpperCentre);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // Only the height is fitted; the width stays with the anchors or the parent's layout.
    rect.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    BuildAll(rect, parts);
    return rect;
}

engine::UiImage* CardFace(engine::RectTransform& card)
{
    // Answers null when the rectangle has no child of that name or the child carries no image, so
    // callers must check.
    auto* face = card.Owner().FindChild("Face");
    return face ? face->GetComponent<engine::UiImage>() : nullptr;
}

} // namespace quillmere::widgets
