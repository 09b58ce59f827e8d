/*
 * Builds the widget tree of the loading screen on its own canvas: a ground colour, the poster
 * above it, and a panel at the lower edge with a caption, the loading bar and a cancel button.
 * Along the way it stores the handles to the canvas group, poster and bar in the screen, whose
 * fades and progress calls work through them. The order of building matters, since later widgets
 * lie over or below earlier ones.
 */
#include "content/loader/loading_bar.h"
#include "content/loader/loading_screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

// Builds the loading screen's widgets; the screen's behaviour is in loading_screen.cpp.
class LoadingScreenView
{
public:
    static constexpr float BarHeight = 120;

    // The episode loading bar, as wide as the panel: its track and fill, and its line of text below.
    static Piece<engine::LayoutElement> Bar(LoadingScreen& screen)
    {
        // The piece is a function run when the panel is built. It refers to the screen by
        // reference, so the screen must still exist then.
        return Piece<engine::LayoutElement>(
            [&screen](engine::RectTransform& parent) -> engine::LayoutElement&
            {
                auto& holder = NewRect("Progress", parent);
                auto& element = holder.Owner().AddComponent<engine::LayoutElement>();
                element.SetMinHeight(BarHeight);
                element.SetPreferredHeight(BarHeight);
                element.SetFlexibleWidth(1);
                auto& bar = LoadingBar::Create(holder);
                auto& rect = *bar.Owner().GetComponent<engine::RectTransform>();
                // Replaces the bar's own default width, so that it follows the holder, which the
                // column sizes to the panel.
                rect.Stretch();
                // Hidden until the load starts its content.
                bar.Show(false);
                screen.bar_ = engine::Handle<LoadingBar>(&bar);
                return element;
            });
    }

    static LoadingScreen& Build(int sortOrder)
    {
        const Theme& theme = CurrentTheme();
        auto& canvas = MakeCanvas("EpisodeLoadingScreen", sortOrder);
        auto& screen = canvas.Owner().AddComponent<LoadingScreen>();
        auto& group = canvas.Owner().AddComponent<engine::CanvasGroup>();
        // The group sits on the canvas itself, so one alpha and one pair of input flags cover the
        // whole screen until Open changes them.
        group.SetAlpha(0);
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
        screen.group_ = engine::Handle<engine::CanvasGroup>(&group);

        NewRect("Ground", canvas).Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
        auto& poster = NewRect("Poster", canvas).Owner().AddComponent<engine::UiImage>();
        poster.SetPreserveAspect(true);
        // White leaves the sprite's colours unchanged, and alpha 0 keeps the image unseen until
        // ShowPoster fades it in.
        poster.SetColour({1, 1, 1, 0});
        screen.poster_ = engine::Handle<engine::UiImage>(&poster);

        // A panel over the lower edge of the poster, as the bottom sheets are: its lower corners reach
        // below the screen.
        auto& panel = NewRect("Panel", canvas);
        const float radius = Theme::CardRadius;
        panel.SetAnchors({0, 0}, {1, 0});
        panel.SetPivot({0.5f, 0});
        // Moves the panel down by one corner radius, which puts its rounded lower corners out of
        // view.
        panel.SetAnchoredPosition({0, -radius});
        auto& face = panel.Owner().AddComponent<engine::UiImage>();
        face.SetSprite(theme.Rounded(int(radius)));
        face.SetType(engine::UiImage::Type::Sliced);
        // Opaque: the poster's own title would show through the captions.
        face.SetColour(theme.colours.raised);
        auto& column = panel.Owner().AddComponent<engine::VerticalLayoutGroup>();
        const float inset = Theme::Grid * 2;
        // The bottom padding adds the radius to make up for the panel's shift below the edge. With
        // an inset of two grid steps, the content ends three grid steps above the canvas edge.
        column.SetPadding({inset, inset, inset, inset + radius + Theme::Grid});
        column.SetSpacing(Theme::Grid * 1.5f);
        column.SetChildControlSize(true, true);
        column.SetChildForceExpand(true, false);
        // The panel takes its height from its content; with the pivot at the bottom, a taller
        // caption makes it grow upwards.
        panel.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::Fit::PreferredSize);

        const LabelStyle centred{.size = theme.type.heading,
                                 .colour = theme.colours.text,
                                 .alignment = engine::Alignment::UpperCentre,
                                 .readingEdge = false};
        BuildAll(panel, {Part(Label("__PreparingEpisode", centred, "Getting your episode ready")),
                         Part(Bar(screen))});
        // Built after the caption and the bar, so it becomes the last row of the column.
        auto cancel = SecondaryButton("__CancelLoading", "Cancel");
        cancel.Named("CancelLoading").OnTap(screen, &LoadingScreen::Abort);
        cancel.BuildIn(panel);
        return screen;
    }
};

LoadingScreen& LoadingScreen::Create(int sortOrder)
{
    return LoadingScreenView::Build(sortOrder);
}

} // namespace quillmere
