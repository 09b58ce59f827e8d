/*
 * Builds the vote popup's widget tree in code: a scrim with a canvas group at the root, and on it
 * a card with two large choice buttons wired to the popup component. The popup fades the whole
 * tree through that one group, so the card and buttons need no hiding of their own.
 */
#include "shell/vote/player_voting_popup_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/vote/player_voting_popup.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

namespace
{
// A tall choice: the icon above its caption, filling half the row, darker while pressed.
Piece<engine::Button> Choice(const std::string& name, const std::string& icon, const std::string& caption,
                             const std::string& fallback, glm::vec4 colour)
{
    // The lambda captures by value because the piece is built later, when its parent is known, and
    // by then the arguments of this call may be gone.
    return Piece<engine::Button>(
        [=](engine::RectTransform& parent) -> engine::Button&
        {
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect(name, parent);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            // Both choices carry the same flexible width, so neither takes more of the row's spare
            // room than the other.
            element.SetFlexibleWidth(1);
            // Minimum and preferred height are equal, so a tight layout does not squeeze the
            // choice below two button heights.
            element.SetMinHeight(Theme::ButtonHeight * 2);
            element.SetPreferredHeight(Theme::ButtonHeight * 2);
            auto& face = rect.Owner().AddComponent<engine::UiImage>();
            face.SetSprite(theme.Rounded(int(Theme::CardRadius)));
            face.SetType(engine::UiImage::Type::Sliced);
            face.SetColour(theme.colours.raisedHigh);
            auto& button = rect.Owner().AddComponent<engine::Button>();
            // The button tints this face, so the pressed colour darkens the background and not the
            // icon or the caption.
            button.SetTargetGraphic(&face);
            // Only the pressed colour is replaced; the other states keep their defaults.
            engine::Selectable::Colours colours;
            colours.pressed = {0.72f, 0.72f, 0.76f, 1};
            button.SetColours(colours);
            auto& mark = NewRect("Mark", rect);
            // Anchor and pivot both sit at the top centre, so the negative y moves the mark down,
            // two grid steps below the top edge. Its 112-unit box leaves 16 units over around the
            // 96-unit icon.
            mark.SetAnchors({0.5f, 1}, {0.5f, 1});
            mark.SetPivot({0.5f, 1});
            mark.SetSizeDelta({112, 112});
            mark.SetAnchoredPosition({0, -Theme::Grid * 2});
            MakeIcon(mark, icon, 96, colour);
            auto& label = NewRect("Caption", rect);
            // The anchors span the full width, so the negative width in the size delta is an
            // inset: two grid steps in total, one on each side because the pivot is centred. The
            // height is a plain 88 units, raised two grid steps from the bottom edge.
            label.SetAnchors({0, 0}, {1, 0});
            label.SetPivot({0.5f, 0});
            label.SetSizeDelta({-Theme::Grid * 2, 88});
            label.SetAnchoredPosition({0, Theme::Grid * 2});
            MakeLabel(label, caption,
                      {.size = theme.type.body,
                       .colour = theme.colours.text,
                       .alignment = engine::Alignment::MiddleCentre,
                       .readingEdge = false},
                      fallback);
            return button;
        });
}
} // namespace

PlayerVotingPopup& BuildPlayerVotingPopup(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("PlayerVotingPopup", canvas);
    auto& scrim = root.Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(theme.colours.scrim);
    auto& group = root.Owner().AddComponent<engine::CanvasGroup>();
    // Hidden means transparent, not inactive. Interaction and raycasts must be off as well, or the
    // invisible scrim would catch the taps meant for the scene below it.
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& popup = root.Owner().AddComponent<PlayerVotingPopup>();
    // Must be set before the first Show, which skips the fade-in when this handle is empty and
    // would leave the popup invisible.
    popup.canvasGroup = &group;

    // The card comes after the popup component because the taps bind to it. Each text is given as
    // a key with an English fallback.
    Card(root, "VoteCard", Icon("star", 120, theme.colours.accent),
         Heading("__VoteTitle", "Did you enjoy this episode?"),
         Body("__VoteBody", "Your vote helps us choose what to write next."),
         Row(Choice("Like", "like", "__VoteLike", "Loved it", theme.colours.gem)
                 .OnTap(popup, &PlayerVotingPopup::OnClickedPositive),
             Choice("Dislike", "dislike", "__VoteDislike", "Not for me", theme.colours.danger)
                 .OnTap(popup, &PlayerVotingPopup::OnClickedNegative)));
    return popup;
}

} // namespace quillmere
