/*
 * Builds the modal's three full-screen views (video, loading, retry) and the player that switches
 * between them. The player sits on an object of its own and gets handles to the views' root
 * objects, so that its other methods can show one view and hide the rest. All three start hidden.
 * The close bar is their sibling, not their child, so it stays whichever view shows; its button
 * and the retry view's own button both call OnCloseClicked.
 */
#include "ads/video/video_ads_manager.h"
#include "content/loader/loading_bar.h"
#include "engine/base/time.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <cmath>

namespace quillmere
{
using namespace widgets;

namespace
{
// Breathes its group's opacity while it shows, so that a wait reads as work under way.
class Breathing : public engine::Component
{
public:
    // The cosine runs between -1 and 1, so the opacity runs between 0.10 and 1.00, and a full
    // breath takes 2 pi / 3, about 2.1 seconds. Unscaled time keeps it moving while game time is
    // slowed or paused. Without a CanvasGroup on the same object nothing happens.
    void Update() override
    {
        if (auto* group = Owner().GetComponent<engine::CanvasGroup>())
            group->SetAlpha(0.55f +
                            0.45f * std::cos(static_cast<float>(engine::Time::UnscaledTime()) * 3.0f));
    }
};

engine::RectTransform& FullScreen(const std::string& name, engine::RectTransform& parent)
{
    auto& rect = NewRect(name, parent);
    // Anchors at the parent's corners with no size delta keep the rect as large as its parent,
    // also after a resize.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

LabelStyle Centred(float size, glm::vec4 colour, float lineHeight = 1.2f)
{
    return {.size = size,
            .colour = colour,
            .alignment = engine::Alignment::UpperCentre,
            .readingEdge = false,
            .lineHeight = lineHeight};
}

// The close button in the upper corner where reading ends.
void CloseBar(engine::RectTransform& parent, VideoAdsManager& player)
{
    auto& bar = NewRect("CloseBar", parent);
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    // Between the stretched anchors the width is relative to the parent, while the height is
    // absolute. With a margin of 16, a view 400 wide gives a bar 368 wide whose top edge, where
    // the pivot is, lies 32 below the view's top.
    bar.SetSizeDelta({-2 * Theme::ScreenMargin, Theme::MinTarget});
    bar.SetAnchoredPosition({0, -Theme::ScreenMargin * 2});
    // The spacer takes the free width and so pushes the button to the row's end.
    Row(Spacer(), IconButton("close").Named("Close").OnTap(player, &VideoAdsManager::OnCloseClicked))
        .Then(
            [](engine::LinearLayoutGroup& row)
            {
                auto& rect = RectOf(row.Owner());
                rect.SetAnchors({0, 0}, {1, 1});
                rect.SetSizeDelta({0, 0});
            })
        .BuildIn(bar);
}
} // namespace

VideoAdsManager& VideoAdsManager::Build(engine::RectTransform& view)
{
    const Theme& theme = CurrentTheme();
    // The player stays awake while its modal is hidden: the story page and the poster loader reach it then.
    auto& host = engine::GameObject::Create("VideoAdsManager");
    auto& player = host.AddComponent<VideoAdsManager>();
    player.nexPlayer = false;
    player.videoPlayer = engine::Handle<engine::VideoPlayer>(host.AddComponent<engine::VideoPlayer>());

    auto& screen = FullScreen("VideoScreen", view);
    // Black shows wherever the picture does not cover the view.
    screen.Owner().AddComponent<engine::UiImage>().SetColour({0, 0, 0, 1});
    auto& picture = NewRect("Video", screen);
    picture.SetAnchors({0, 0}, {1, 1});
    picture.SetSizeDelta({0, 0});
    player.videoImage = engine::Handle<engine::RawImage>(picture.Owner().AddComponent<engine::RawImage>());
    player.videoScreen = engine::Handle<engine::GameObject>(screen.Owner());

    auto& loading = FullScreen("Loading", view);
    loading.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    auto& pulse = Card(
        loading, "LoadingCard", Row(Icon("play", 160, theme.colours.accent)),
        Label("__VideoLoading", Centred(theme.type.heading, theme.colours.text), "Getting the video ready"),
        Label("__VideoLoadingBody", Centred(theme.type.body, theme.colours.textMuted, 1.3f),
              "It will start by itself in a moment."),
        Label("Loading", Centred(theme.type.caption, theme.colours.textMuted, 1))
            .Named("LoadingText")
            .Then(
                [](I18NText& label)
                {
                    // The component needs a handle to the finished label, which is at hand only
                    // once Then runs.
                    label.Owner().AddComponent<LoadingText>().textComponent =
                        engine::Handle<engine::TextLabel>(&label);
                }));
    // Breathing looks for the group on its own object, so both go on the card. The ground behind
    // the card belongs to its parent and stays opaque.
    pulse.Owner().AddComponent<engine::CanvasGroup>();
    pulse.Owner().AddComponent<Breathing>();
    player.loadingbar = engine::Handle<engine::GameObject>(loading.Owner());

    auto& retry = FullScreen("Retry", view);
    retry.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    Card(retry, "RetryCard", Row(Icon("cloud-off", 160, theme.colours.danger)),
         Label("__VideoUnavailable", Centred(theme.type.heading, theme.colours.text), "The video can't play"),
         Label("__VideoUnavailableBody", Centred(theme.type.body, theme.colours.textMuted, 1.3f),
               "Check your connection. We will try again as soon as you are back online."),
         Spacer(Theme::Grid),
         SecondaryButton("__Close", "Close")
             .Named("RetryClose")
             .OnTap(player, &VideoAdsManager::OnCloseClicked));
    player.wentWrong = engine::Handle<engine::GameObject>(retry.Owner());

    CloseBar(view, player);
    screen.Owner().SetActive(false);
    loading.Owner().SetActive(false);
    retry.Owner().SetActive(false);
    return player;
}

} // namespace quillmere
