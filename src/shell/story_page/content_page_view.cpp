/*
 * Builds the story page, its episode rows and its two popups as widget trees, and gives the page
 * and the rows the handles they need to reach their widgets. The page is assembled from back to
 * front: backdrop and scrim, poster, scrolling texts and rows, play bar, then header. Handles are
 * filled by Into and Then while BuildIn runs, so one may be used only after its tree has been
 * built. Episode rows are not made along with the page; it gets a function that builds one in a
 * given container.
 */
#include "shell/story_page/content_page_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/content_page_episode_item.h"
#include "shell/story_page/restart_story_popup.h"
#include "shell/story_page/share_story_popup.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/badge.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;
using engine::RectTransform;

namespace
{
// The poster's band at the top: 16:9 across the canvas.
constexpr float PosterHeight = 608;
// Used twice, for the bar's height and for the scroll area's lower edge, so that the last row is
// not hidden behind the bar.
constexpr float PlayBarHeight = 240;

// Places a full-width strip whose upper edge lies the given distance below the parent's top; y
// grows upwards, hence the minus sign. PosterFoot at 608 - 160 = 448 with height 160 ends at 608,
// exactly the poster's lower edge.
RectTransform& Band(const std::string& name, RectTransform& parent, float top, float height)
{
    auto& rect = NewRect(name, parent);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

engine::RawImage& Picture(const std::string& name, RectTransform& rect)
{
    (void)name;
    auto& image = rect.Owner().AddComponent<engine::RawImage>();
    image.SetRaycastTarget(false);
    // Nothing is drawn until the holder of the handle enables the image, so a poster not yet
    // loaded leaves the ground colour showing.
    image.SetEnabled(false);
    return image;
}

engine::UiImage& Fill(RectTransform& rect, glm::vec4 colour)
{
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    image.SetColour(colour);
    // Off by default so that decoration does not swallow taps; callers that need a surface to stop
    // them turn it back on.
    image.SetRaycastTarget(false);
    return image;
}

// A translucent round button over the poster.
Piece<engine::Button> OverlayButton(const std::string& name, const std::string& icon)
{
    return IconButton(icon).Named(name).Then(
        [](engine::Button& button)
        {
            if (auto* face = button.Owner().GetComponent<engine::UiImage>())
                face->SetColour({0.063f, 0.090f, 0.169f, 0.72f});
        });
}

LabelStyle Muted(float size)
{
    const Theme& theme = CurrentTheme();
    return {.size = size, .colour = theme.colours.textMuted};
}

void BuildHeader(RectTransform& view, ContentPage& page)
{
    auto& header = Band("Header", view, Theme::Grid * 2, Theme::MinTarget);
    // Replaces the full width from Band: with the centred pivot, taking off two margins leaves one
    // on each side.
    header.SetSizeDelta({-2 * Theme::ScreenMargin, Theme::MinTarget});
    auto& row = Row(OverlayButton("Back", "back")
                        .OnTap(
                            []
                            {
                                // The managers are looked up when tapped, so the header can be
                                // built before they exist.
                                if (auto* pages = PageManager::Instance())
                                    pages->Back();
                            })
                        .Then([&page](engine::Button& button) { page.headerBackButton = &button.Owner(); }),
                    Spacer(),
                    OverlayButton("Share", "share")
                        .OnTap(
                            []
                            {
                                if (auto* modals = ModalManager::Instance())
                                    modals->Open(ShareModalTag);
                            }),
                    OverlayButton("Restart", "restart")
                        .OnTap(
                            []
                            {
                                if (auto* modals = ModalManager::Instance())
                                    modals->Open(RestartModalTag);
                            }))
                    .BuildIn(header);
    // With no forced expansion the spare width goes to the Spacer, which keeps Back at one end and
    // Share and Restart at the other.
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);
}
} // namespace

void BuildContentPage(RectTransform& view, ContentPage& page)
{
    const Theme& theme = CurrentTheme();
    // The ground takes touches so that a tap on an empty part of the page does not reach whatever
    // lies behind it.
    Fill(view, theme.colours.ground).SetRaycastTarget(true);

    // The poster again, blurred and dimmed behind the whole page, so that the page takes the story's colour.
    auto& backdrop = NewRect("Backdrop", view);
    page.backgroundImage = &Picture("Backdrop", backdrop);
    auto& scrim = NewRect("Scrim", view);
    glm::vec4 dim = theme.colours.ground;
    // At 0.85 the scrim lets 15% of the backdrop through.
    dim.a = 0.85f;
    Fill(scrim, dim);

    auto& poster = Band("Poster", view, 0, PosterHeight);
    page.posterImage = &Picture("Poster", poster);
    auto& fade = Band("PosterFoot", poster, PosterHeight - 160, 160);
    glm::vec4 foot = theme.colours.ground;
    foot.a = 0.55f;
    Fill(fade, foot);

    // At the poster's foot, clear of the title that a wide poster carries at its middle.
    auto& video = NewRect("Video", poster);
    video.SetAnchors({0.5f, 0}, {0.5f, 0});
    video.SetPivot({0.5f, 0});
    // A square of the minimum tap target plus one grid unit on each side.
    video.SetSizeDelta({Theme::MinTarget + Theme::Grid * 2, Theme::MinTarget + Theme::Grid * 2});
    video.SetAnchoredPosition({0, Theme::Grid * 2});
    auto& videoButton =
        OverlayButton("PlayVideo", "video").OnTap(page, &ContentPage::OnVideoClick).BuildIn(video);
    RectOf(videoButton.Owner()).Stretch();
    page.videoObject = &video.Owner();
    video.Owner().SetActive(false);

    // The story's texts and the episode rows scroll between the poster and the play bar.
    auto& scroll = NewRect("Scroll", view);
    scroll.SetOffsetMin({0, PlayBarHeight});
    // The area starts two grid units above the poster's lower edge, so scrolled content passes
    // over the poster's foot before the mask cuts it off.
    scroll.SetOffsetMax({0, -PosterHeight + Theme::Grid * 2});
    scroll.Owner().AddComponent<engine::RectMask>();
    auto& content = NewRect("Content", scroll);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    // The title stands clear of the poster's edge by about the screen's side margin.
    column.SetPadding({Theme::ScreenMargin, Theme::ScreenMargin, Theme::Grid * 3, Theme::Grid * 3});
    column.SetSpacing(Theme::Grid);
    column.SetChildControlSize(true, true);
    column.SetChildForceExpand(true, false);
    // The fitter takes the column's height from its children, so the scroll range grows as rows
    // are added or texts wrap.
    content.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    auto& scroller = scroll.Owner().AddComponent<engine::ScrollRect>();
    scroller.SetContent(&content);
    scroller.SetAxes(false, true);

    Title(" ").Into(page.titleText).BuildIn(content);
    auto& meta = Row(Label(" ", Muted(theme.type.caption)).Into(page.episodeNumberText),
                     Badge("star", " ", theme.colours.raisedHigh, theme.colours.text)
                         .Into(page.statusText)
                         .Then(
                             [&page](I18NText& label)
                             {
                                 auto* badge = label.Owner().Parent();
                                 // The group sits on the label's parent, the whole badge, so one
                                 // alpha fades its icon and text together.
                                 page.statusCanvasGroup = &badge->AddComponent<engine::CanvasGroup>();
                             }),
                     Badge("gem", " ", theme.colours.gem, theme.colours.onGem)
                         .Into(page.rewardValueText)
                         .Then(
                             [&page](I18NText& label)
                             {
                                 auto* badge = label.Owner().Parent();
                                 page.rewardCanvasGroup = &badge->AddComponent<engine::CanvasGroup>();
                             }),
                     Spacer())
                     .BuildIn(content);
    meta.SetChildForceExpand(false, false);
    Body(" ").Into(page.descriptionText).BuildIn(content);
    Spacer(Theme::Grid).BuildIn(content);
    Heading(" ").Into(page.episodesListText).BuildIn(content);

    auto& rows = ColumnOf({}, Theme::Grid).Named("Episodes").BuildIn(content);
    page.episodeItemTransform = &RectOf(rows.Owner());
    // Rows are built on demand because the number of episodes is not known while the page is being
    // built.
    page.episodeItemPrefab = [](RectTransform& container) -> ContentPageEpisodeItem&
    { return BuildEpisodeRow(container); };

    auto& soon = Label(" ", Muted(theme.type.body)).Into(page.comingSoonText).BuildIn(content);
    page.comingSoonTextGameObject = &soon.Owner();
    page.forceUpdateOnShow.emplace_back(&content);

    // The play bar: the offer beside the play button.
    auto& bar = NewRect("PlayBar", view);
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, PlayBarHeight});
    // Takes touches, so a tap beside the button does not fall through to the page behind.
    Fill(bar, theme.colours.raised).SetRaycastTarget(true);
    auto& inner = NewRect("Inner", bar);
    inner.SetOffsetMin({Theme::ScreenMargin, Theme::Grid * 2});
    inner.SetOffsetMax({-Theme::ScreenMargin, -Theme::Grid * 2});
    auto& playRow = Row(PriceBadge(0)
                            .Into(page.playButtonGemPrice)
                            .Then([&page](I18NText& label) { page.gemPanel = label.Owner().Parent(); }),
                        AdvertBadge("__FreeWithAd", "Free with an ad")
                            .Then([&page](I18NText& label) { page.adPanel = label.Owner().Parent(); }),
                        PrimaryButtonWithIcon("play", "__Play", "Play")
                            .Named("Play")
                            .OnTap(page, &ContentPage::OnPlayButtonClicked)
                            .Then(
                                [](engine::Button& button)
                                {
                                    auto& element = button.Owner().AddComponent<engine::LayoutElement>();
                                    // The only flexible element in the row, so the button takes
                                    // all the width that the badges leave.
                                    element.SetFlexibleWidth(1);
                                }))
                        .BuildIn(inner);
    RectOf(playRow.Owner()).Stretch();
    playRow.SetChildForceExpand(false, false);
    // Only after BuildIn have the Then callbacks set these two handles; calling this earlier would
    // go through empty ones.
    page.gemPanel->SetActive(false);
    page.adPanel->SetActive(false);

    // The header comes last so that it lies over the poster and receives the touches there.
    BuildHeader(view, page);
}

// Builds a blank row; ContentPageEpisodeItem::Init gives it its episode, and until then a tap does
// nothing because the item holds neither page nor episode.
ContentPageEpisodeItem& BuildEpisodeRow(RectTransform& container)
{
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Episode", container);
    auto& face = rect.Owner().AddComponent<engine::UiImage>();
    face.SetSprite(theme.Rounded(int(Theme::CardRadius / 2)));
    face.SetType(engine::UiImage::Type::Sliced);
    face.SetColour(theme.colours.raised);
    // Added before the widgets, since the tap handler and the callbacks below refer to it.
    auto& item = rect.Owner().AddComponent<ContentPageEpisodeItem>();

    auto& row = rect.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({Theme::Grid * 2, Theme::Grid * 2, Theme::Grid * 2, Theme::Grid * 2});
    row.SetSpacing(Theme::Grid * 2);
    row.SetChildAlignment(engine::Alignment::MiddleCentre);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);

    auto& play = IconButton("play")
                     .Named("PlayEpisode")
                     .OnTap(item, &ContentPageEpisodeItem::OnPlayClicked)
                     .BuildIn(rect);
    // The icon is itself a text label inside the button; the item switches it between play and
    // lock through this handle.
    item.playButtonIcon = play.Owner().GetComponentInChildren<I18NText>();

    auto& texts = Column(Title(" ")
                             .Into(item.titleText)
                             .Then([&theme](I18NText& label) { label.SetFontSize(theme.type.body); }),
                         Label(" ", Muted(theme.type.caption)).Into(item.descriptionText))
                      .BuildIn(rect);
    texts.SetSpacing(Theme::Grid / 3);
    // Takes the width between the play button and the offers, which moves the offers to the far
    // side.
    texts.Owner().AddComponent<engine::LayoutElement>().SetFlexibleWidth(1);

    auto& offers =
        Column(PriceBadge(0)
                   .Into(item.playButtonGemPrice)
                   .Then([&item](I18NText& label) { item.gemPanel = label.Owner().Parent(); }),
               AdvertBadge().Then([&item](I18NText& label) { item.adPanel = label.Owner().Parent(); }))
            .BuildIn(rect);
    offers.SetChildForceExpand(false, false);
    item.gemPanel->SetActive(false);
    item.adPanel->SetActive(false);

    // The current episode's mark: a coral bar on the reading edge.
    auto& pip = NewRect("Current", rect);
    // Without this the row's layout would give the mark a slot beside the button and override its
    // anchors.
    pip.Owner().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    // The bar covers the middle 60% of the row's height: in a row 200 high it is 120 long, with 40
    // free at each end.
    pip.SetAnchors({0, 0.2f}, {0, 0.8f});
    pip.SetSizeDelta({10, 0});
    // Half the width of 10, so with a centred pivot the bar spans 0 to 10 from the edge.
    pip.SetAnchoredPosition({5, 0});
    auto& bar = pip.Owner().AddComponent<engine::UiImage>();
    bar.SetSprite(theme.Rounded(5));
    bar.SetType(engine::UiImage::Type::Sliced);
    bar.SetColour(theme.colours.accent);
    bar.SetRaycastTarget(false);
    // Init shows or hides the mark by alpha, 1 for the current episode and 0 for the others, so
    // the object stays active.
    item.currentEpisodePipCanvasGroup = &pip.Owner().AddComponent<engine::CanvasGroup>();
    pip.Owner().AddComponent<FollowReadingEdge>();

    rect.Owner().AddComponent<ReadingOrder>();
    return item;
}

// The popup is used only as the receiver of the three taps; unlike the page, it is given no
// handles to the widgets.
void BuildRestartPopup(RectTransform& view, RestartStoryPopup& popup)
{
    auto& card =
        Card(view, "RestartCard", Heading("__RestartTitle", "Start again?"),
             Body("__RestartBody", "Replay this episode, or begin the story from its first episode."),
             PrimaryButton("__RestartEpisode", "Replay this episode")
                 .Named("RestartEpisode")
                 .OnTap(popup, &RestartStoryPopup::OnRestartEpisodeClicked),
             SecondaryButton("__RestartStory", "Restart the story")
                 .Named("RestartStory")
                 .OnTap(popup, &RestartStoryPopup::OnRestartStoryClicked),
             SecondaryButton("__Cancel", "Cancel")
                 .Named("Cancel")
                 .OnTap(popup, &RestartStoryPopup::OnCancelClicked));
    (void)card;
}

// Each button calls one method of the popup. Nothing here closes the card after a tap, so that is
// left to those methods.
void BuildSharePopup(RectTransform& view, ShareStoryPopup& popup)
{
    Card(view, "ShareCard", Heading("__ShareTitle", "Share this story"),
         Body("__ShareBody", "Invite a friend to read it with you."),
         PrimaryButtonWithIcon("share", "__ShareButton", "Share")
             .Named("ShareStory")
             .OnTap(popup, &ShareStoryPopup::OnShareClicked),
         SecondaryButton("__ShareWhatsApp", "Send on WhatsApp")
             .Named("ShareWhatsApp")
             .OnTap(popup, &ShareStoryPopup::OnWhatsAppClicked),
         SecondaryButton("__Cancel", "Cancel")
             .Named("CancelShare")
             .OnTap(popup, &ShareStoryPopup::OnCancelClicked));
}

} // namespace quillmere
