/*
 * Builds the loader's object tree under the given canvas: a full fader and, above it, the end page
 * with its column of captions, buttons, badges and countdown. While the pieces are built, Into and
 * Then write references to them into EndGameplayPage, which is how the page reaches its widgets
 * later. Loader and page are also linked to each other here. Both canvas groups start clear and
 * let taps through, so nothing shows until the loader begins to leave.
 */
#include "playback/ending/exit_gameplay_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/ending/end_gameplay_page.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "text/widgets/badge.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
using namespace widgets;

// Gives the rect's object a coloured image. A radius above 0 uses the theme's rounded sprite,
// sliced so that the corners keep their shape at any size; the default of 0 leaves a plain
// rectangle.
engine::UiImage& Fill(engine::RectTransform& rect, glm::vec4 colour, int radius = 0)
{
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    if (radius > 0)
    {
        image.SetSprite(CurrentTheme().Rounded(radius));
        image.SetType(engine::UiImage::Type::Sliced);
    }
    image.SetColour(colour);
    return image;
}

// The countdown under the play button: a track whose fill grows to its right edge.
Piece<engine::Component> Countdown(EndGameplayPage& page)
{
    // The page is captured by reference, so it has to outlive the piece.
    return Piece<engine::Component>(
        [&page](engine::RectTransform& parent) -> engine::Component&
        {
            const auto& colours = CurrentTheme().colours;
            auto& track = NewRect("Countdown", parent);
            auto& element = track.Owner().AddComponent<engine::LayoutElement>();
            // Preferred and minimum height are equal, so a crowded column cannot squeeze the thin
            // bar away.
            element.SetPreferredHeight(Theme::Grid / 2);
            element.SetMinHeight(Theme::Grid / 2);
            Fill(track, colours.raisedHigh, 6).SetRaycastTarget(false);
            auto& fill = NewRect("Progress", track);
            // The right anchor is a share of the track's width: a value of 0.1 would start the
            // fill at a tenth, and 1 takes it to the track's right edge. The page gets the fill's
            // rect so that it can move this anchor as time runs.
            fill.SetAnchors({0, 0}, {page.minAutoplayImageProgress, 1});
            Fill(fill, colours.accent, 6).SetRaycastTarget(false);
            page.autoplayImageTransform = &fill;
            return element;
        });
}
} // namespace

ExitGameplayLoader& BuildExitGameplayLoader(engine::RectTransform& canvas)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("ExitGameplayLoader", canvas);
    auto& loader = root.Owner().AddComponent<ExitGameplayLoader>();

    // Made before the page because the page is shown while the fader is fully opaque and so must
    // lie above it.
    auto& fader = NewRect("Fader", root);
    Fill(fader, theme.colours.ground);
    auto& fadeGroup = fader.Owner().AddComponent<engine::CanvasGroup>();
    fadeGroup.SetAlpha(0);
    // Being clear is not enough: a group that still blocked raycasts would swallow the taps meant
    // for the story. DisposeOfGameplay turns blocking on when the fade begins.
    fadeGroup.SetBlocksRaycasts(false);
    fadeGroup.SetInteractable(false);
    loader.fadeGroup = &fadeGroup;

    auto& pageRect = NewRect("EndGameplayPage", root);
    Fill(pageRect, theme.colours.ground);
    auto& page = pageRect.Owner().AddComponent<EndGameplayPage>();
    auto& group = pageRect.Owner().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    page.canvasGroup = &group;
    // The link runs both ways: the loader shows and fades the page, and the page holds the loader
    // it belongs to.
    page.exitLoader = &loader;
    loader.endGameplayPage = &page;

    auto& content = NewRect("Content", pageRect);
    // The min offset moves the lower left corner inwards and the max offset the upper right one,
    // hence the minus signs. With a Grid of 8, the content would keep 32 free below and 48 above.
    content.SetOffsetMin({Theme::ScreenMargin, Theme::Grid * 4});
    content.SetOffsetMax({-Theme::ScreenMargin, -Theme::Grid * 6});
    LabelStyle display{theme.type.title, theme.colours.text, engine::Alignment::UpperCentre, false};
    LabelStyle centred{theme.type.body, theme.colours.textMuted, engine::Alignment::UpperCentre, false};
    LabelStyle reward{theme.type.heading, theme.colours.gem, engine::Alignment::MiddleLeft, false};

    // Both spacers give way, so that on the shortest screen every caption keeps the height of its lines; on a
    // taller one the room is shared above the star and above the next episode.
    ColumnOf(
        {Spacer(), Icon("star", 160, theme.colours.accent),
         Label("Episode Complete", display).Into(page.completeText),
         Label("__EndGameplayThanks", centred, "Your choices are saved. The story goes on."),
         Row(Icon("gem", 72, theme.colours.gem), Label("+0", reward).Into(page.rewardText))
             .Then([&page](engine::LinearLayoutGroup& row) { page.rewardGameObject = &row.Owner(); }),
         Spacer(),
         // What leads on to the next episode; the story's last one leaves it out, and home is the one way on.
         Column(Caption("__UpNext", "Up next")
                    .Then([&page](I18NText& caption) { page.upNextCaption = &caption.Owner(); }),
                PrimaryButtonWithIcon("play", "Next Episode")
                    .OnTap(page, &EndGameplayPage::OnNextClicked)
                    .Then(
                        [&page](engine::Button& button)
                        {
                            // The text sits on a child of the button, not on the button itself. If
                            // there are several labels, the last one found is kept.
                            for (auto* label : button.Owner().GetComponentsInChildren<I18NText>())
                                page.nextButtonText = label;
                        }),
                Row(PriceBadge(0)
                        .Into(page.playButtonGemPrice)
                        .Then([&page](I18NText& text) { page.GemPanel = text.Owner().Parent(); }),
                    AdvertBadge("__UnlockWithAdvert", "Unlock with an advert")
                        .Then([&page](I18NText& text) { page.AdPanel = text.Owner().Parent(); })))
             .Then([&page](engine::LinearLayoutGroup& group) { page.nextEpisodeGroup = &group.Owner(); }),
         // The countdown and its cancel button go together: cancelled, both fade and keep their room, so
         // that nothing moves under the finger.
         Column(
             Countdown(page),
             SecondaryButton("__CancelAutoplay", "Stay here").OnTap(page, &EndGameplayPage::CancelAutoPlay))
             .Then(
                 [&page](engine::LinearLayoutGroup& group)
                 {
                     page.countdownGroup = &group.Owner();
                     // The group sits on the column rather than on the button, so that one alpha
                     // value covers the countdown bar too.
                     page.cancelButtonCanvasGroup = &group.Owner().AddComponent<engine::CanvasGroup>();
                 }),
         Spacer(Theme::Grid),
         Row(Icon("share", 72, theme.colours.accent), Body("__ShareStory", "Share this story with a friend"),
             Icon("gem", 48, theme.colours.gem), Label("+0", reward).Into(page.shareRewardText)),
         SecondaryButton("__ShareButton", "Share").OnTap(page, &EndGameplayPage::OnShareClicked),
         PrimaryButtonWithIcon("home", "__Home", "Home").OnTap(page, &EndGameplayPage::OnHomeButtonClicked)})
        .BuildIn(content);
    return loader;
}

} // namespace quillmere
