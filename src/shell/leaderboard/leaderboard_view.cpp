/*
 * Builds the leaderboard page's object tree inside the given view and connects it to its two
 * components, LeaderboardPage for the page and Leaderboard for the rows. The controller is added
 * first, because the pieces built after it write their widgets into its handles and bind their
 * taps to its methods. No player data is read here: texts such as "0" stand until the controller
 * replaces them. Login panel and board panel are both built, and the controller's SetMode decides
 * which one shows.
 */
#include "shell/leaderboard/leaderboard_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "shell/leaderboard/leaderboard.h"
#include "shell/leaderboard/leaderboard_item.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/navigation/page.h"
#include "shell/navigation/page_manager.h"
#include "shell/widgets/avatar.h"
#include "shell/widgets/language_label.h"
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
constexpr float RowHeight = 128;
constexpr float PictureSize = 96;

LabelStyle Centred(float size, glm::vec4 colour)
{
    return {
        .size = size, .colour = colour, .alignment = engine::Alignment::UpperCentre, .readingEdge = false};
}

// One statistic of the card: its value over its name.
Piece<engine::LinearLayoutGroup> Statistic(engine::Handle<I18NText>& value, const char* key,
                                           const char* fallback)
{
    // The number goes into the caller's handle for the controller to update; the name below it is
    // a translated text with an English fallback.
    const Theme& theme = CurrentTheme();
    return Column(Label("0", Centred(theme.type.heading, theme.colours.gem)).Into(value),
                  Label(key, Centred(theme.type.caption, theme.colours.textMuted), fallback));
}

// Leaderboard calls this whenever its pool needs another row. It returns a row with neutral texts,
// which LeaderboardItem::Show fills later.
LeaderboardItem& MakeRow(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Row", parent);
    // The column around the rows sets its children's heights, so the row asks for its height
    // through a layout element; a size set on the rectangle would be overwritten.
    rect.Owner().AddComponent<engine::LayoutElement>().SetPreferredHeight(RowHeight);
    auto& item = rect.Owner().AddComponent<LeaderboardItem>();
    auto& background = rect.Owner().AddComponent<engine::UiImage>();
    // Sliced, so the rounded sprite keeps its corners at the row's full width. That sprite is set
    // just for the current player; the other rows have none and are plain rectangles.
    background.SetType(engine::UiImage::Type::Sliced);
    item.backgroundImage = background;
    item.currentUserBackgroundSprite = theme.Rounded(32);
    auto& inner = NewRect("Inner", rect);
    // Leaves one grid step free at each side, as the size delta is spread over both.
    inner.SetSizeDelta({-2 * Theme::Grid, 0});
    RowOf({Label("0", Centred(theme.type.heading, theme.colours.onPaper)).Into(item.rankText),
           AvatarOf(PictureSize)
               .Then(
                   [&item](Avatar& avatar)
                   {
                       // LeaderboardItem uses the avatar first and turns to the plain image only
                       // when there is no avatar.
                       item.avatar = avatar;
                       item.displayPicImage = avatar.picture;
                   }),
           Label("", {.size = theme.type.body, .colour = theme.colours.onPaper}).Into(item.playerNameText),
           Spacer(), Icon("gem", 48, theme.colours.onPaper),
           Label("0", Centred(theme.type.body, theme.colours.onPaper)).Into(item.gemsSpentText)})
        .BuildIn(inner);
    return item;
}

// A tab of the friends and global switch: one look for each state, one shown at a time. The chosen tab is
// filled in the accent, the other an outline to tap.
Piece<engine::Button> Tab(const char* key, const char* fallback, engine::Handle<engine::GameObject>& active,
                          engine::Handle<engine::GameObject>& inactive)
{
    // The button is an outline button whose own label is switched off. Two looks are laid over it:
    // the filled pill with its label for the chosen tab, and a bare label for the other. The
    // handles are captured by reference, so they must outlive the building of the piece; here they
    // are fields of the controller.
    return SecondaryButton("").Then(
        [&active, &inactive, key, fallback](engine::Button& button)
        {
            const Theme& theme = CurrentTheme();
            auto& rect = RectOf(button.Owner());
            if (auto* blank = button.Owner().GetComponentInChildren<I18NText>(true))
                blank->Owner().SetActive(false);
            LabelStyle style{.size = theme.type.body,
                             .colour = theme.colours.onAccent,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false};
            // The filled look is one object with its label inside, so switching that object hides
            // the pill and the text together.
            auto& chosen = NewRect("Chosen", rect);
            auto& fill = chosen.Owner().AddComponent<engine::UiImage>();
            fill.SetSprite(theme.Pill());
            fill.SetType(engine::UiImage::Type::Sliced);
            fill.SetColour(theme.colours.accent);
            fill.SetRaycastTarget(false);
            auto& on = MakeLabel(chosen, key, style, fallback);
            // Changed between the two labels on purpose: the first is drawn on the accent fill,
            // the second on the button's own background.
            style.colour = theme.colours.text;
            auto& off = MakeLabel(rect, key, style, fallback);
            for (I18NText* label : {&on, &off})
            {
                // Neither label takes taps, so a tap on the text reaches the button underneath.
                label->SetRaycastTarget(false);
                label->Owner().GetComponent<engine::RectTransform>()->Stretch();
            }
            // Both looks are active as built and lie on top of each other; SetMode turns one of
            // them off as soon as it shows a board.
            active = chosen.Owner();
            inactive = off.Owner();
        });
}
} // namespace

void BuildLeaderboardPage(engine::RectTransform& view, Page& page)
{
    const Theme& theme = CurrentTheme();
    view.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    auto& controller = view.Owner().AddComponent<LeaderboardPage>();
    page.SensitiveComponents.push_back(controller);
    controller.defaultAvatarSprite = theme.Rounded(44);

    // The list scrolls under the header.
    auto& scrollView = NewRect("Scroll", view);
    // The height is cut by 240 and the middle moved down by 120, so the whole gap is at the top:
    // in a view 1920 high the list is 1680 high and ends at the bottom edge. The gap matches the
    // header's height below, so the three numbers have to change together.
    scrollView.SetSizeDelta({0, -240});
    scrollView.SetAnchoredPosition({0, -120});
    auto& content = NewRect("Content", scrollView);
    // Fixed to the top of the scroll area, so the content grows downwards and the list starts at
    // its first card.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({Theme::ScreenMargin, Theme::ScreenMargin, Theme::Grid, Theme::ScreenMargin});
    column.SetSpacing(Theme::Grid * 2);
    // The column sets both sizes of its children but stretches only their width, so each card
    // keeps its preferred height and spare room is not shared out.
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // Makes the content as high as its column asks for; the scroll range follows from that height,
    // so it changes with the number of rows and with the panel shown.
    content.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    auto& scroll = scrollView.Owner().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);

    // The player's card.
    Card(content, "PlayerCard",
         Row(AvatarOf(176).Then(
                 [&controller](Avatar& avatar)
                 {
                     controller.playerAvatar = avatar;
                     controller.playerAvatarImage = avatar.picture;
                 }),
             Label("", {.size = theme.type.heading, .colour = theme.colours.text})
                 .Into(controller.playerNameText),
             Spacer()),
         Row(Statistic(controller.storiesValueText, "__StoriesPlayed", "Stories"),
             Statistic(controller.referralsValueText, "__ReferralsMade", "Referrals"),
             Statistic(controller.gemsValueText, "__GemsSpent", "Gems spent")));

    // The login panel.
    auto& loggedOut =
        Card(content, "LoginPanel", Row(Icon("gem", 144, theme.colours.gem)),
             LanguageLabel(Centred(theme.type.heading, theme.colours.gem)).Into(controller.loginRewardText),
             Label("__LeaderboardLoginBody", Centred(theme.type.body, theme.colours.textMuted),
                   "Log in to see how you rank among your friends."),
             PrimaryButton("__LoginWithFacebook", "Log in with Facebook")
                 .Named("Login")
                 .OnTap(controller, &LeaderboardPage::OnLoginClicked));
    // SetMode switches this panel and the board panel in opposite directions. Both stand in the
    // same column, and an inactive one takes up no room there.
    controller.loggedOutGameObject = loggedOut.Owner();

    // The board: the switch, the rows and the logout button.
    auto& board = NewRect("BoardPanel", content);
    // The panel needs a layout of its own, since the outer column sees it as a single child: its
    // preferred height has to come from the tabs, the rows and the logout button.
    auto& boardColumn = board.Owner().AddComponent<engine::VerticalLayoutGroup>();
    boardColumn.SetSpacing(Theme::Grid);
    boardColumn.SetChildControlSize(true, true);
    boardColumn.SetChildForceExpand(true, false);
    controller.leaderboardGameObject = board.Owner();
    // Each tab gives the controller three handles: the button, to block taps on the chosen tab,
    // and its two looks, to switch between them.
    Row(Tab("__Friends", "Friends", controller.friendsActiveText, controller.friendsInactiveText)
            .Named("Friends")
            .Into(controller.friendsButton)
            .OnTap(controller, &LeaderboardPage::SetModeFriends),
        Tab("__Global", "Global", controller.globalActiveText, controller.globalInactiveText)
            .Named("Global")
            .Into(controller.globalButton)
            .OnTap(controller, &LeaderboardPage::SetModeGlobal))
        .BuildIn(board);
    auto& rows = NewRect("Rows", board);
    auto& rowsColumn = rows.Owner().AddComponent<engine::VerticalLayoutGroup>();
    // Half the spacing of the panel around it, so the rows read as one group.
    rowsColumn.SetSpacing(Theme::Grid / 2);
    rowsColumn.SetChildControlSize(true, true);
    rowsColumn.SetChildForceExpand(true, false);
    auto& logout = SecondaryButton("__Logout", "Log out")
                       .Named("Logout")
                       .OnTap(controller, &LeaderboardPage::OnLogoutClicked)
                       .BuildIn(board);
    // The group lets SetMode hide the button and stop its taps while its object stays active.
    controller.logoutButtonCanvasGroup = logout.Owner().AddComponent<engine::CanvasGroup>();

    // The pool's component sits on the container of its own rows, which is also the parent that
    // MakeRow receives.
    auto& leaderboard = rows.Owner().AddComponent<Leaderboard>();
    leaderboard.itemsTransform = rows;
    leaderboard.itemPrefab = MakeRow;
    // The colours alternate by position: entries 0, 2 and 4 take the first, entries 1 and 3 the
    // second. The current player's row is tinted white instead, without shifting the others.
    leaderboard.itemColors = {theme.colours.paper, glm::vec4(0.91f, 0.87f, 0.80f, 1)};
    controller.leaderboard = leaderboard;

    // The header: back and the title with the month.
    auto& header = NewRect("Header", view);
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    // Spans the view's width less one margin at each side, and fills the 240 that the scroll area
    // leaves free.
    header.SetSizeDelta({-2 * Theme::ScreenMargin, 240});
    Row(IconButton("back")
            .Named("Back")
            .OnTap(
                []
                {
                    // The page manager is looked up at the tap and not captured, so without one
                    // the tap does nothing.
                    if (auto* pages = PageManager::Instance())
                        pages->Back();
                })
            .Then([&controller](engine::Button& button) { controller.headerBackButton = button.Owner(); }),
        LanguageLabel({.size = theme.type.title, .colour = theme.colours.text}).Into(controller.headerText),
        Spacer())
        .BuildIn(header);
}

} // namespace quillmere
