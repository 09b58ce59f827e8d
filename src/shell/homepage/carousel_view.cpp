/*
 * Builds one carousel banner and wires its taps to the PosterCarouselItem it returns. The root
 * carries the item, a background and the main button; the picture and the corner with the play
 * button are its children. The banner and the corner both start hidden, so each has to be
 * activated before it shows.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/poster_carousel.h"
#include "text/widgets/button.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{

PosterCarouselItem& BuildPosterCarouselItem(engine::RectTransform& parent)
{
    using namespace widgets;
    const Theme& theme = CurrentTheme();
    auto& rect = NewRect("Banner", parent);
    auto& item = rect.Owner().AddComponent<PosterCarouselItem>();
    auto& well = rect.Owner().AddComponent<engine::UiImage>();
    well.SetColour(theme.colours.raisedHigh);
    auto& picture = NewRect("Picture", rect);
    auto& image = picture.Owner().AddComponent<engine::RawImage>();
    // Keeps the picture from catching taps, which are meant for the button on the root behind it.
    image.SetRaycastTarget(false);
    item.image = &image;
    auto& button = rect.Owner().AddComponent<engine::Button>();
    button.SetTargetGraphic(&well);
    engine::Selectable::Colours colours;
    colours.pressed = {0.72f, 0.72f, 0.76f, 1};
    colours.disabled = {1, 1, 1, 1};
    button.SetColours(colours);
    item.button = &button;
    // The callbacks hold a handle and check it, so a tap that comes after the item is gone does
    // nothing.
    engine::Handle<PosterCarouselItem> self(&item);
    auto& bindings = rect.Owner().AddComponent<TapBindings>();
    bindings.Keep(button.OnClick.Subscribe(
        [self]
        {
            if (auto* alive = self.Get())
                alive->OnClick();
        }));

    // The play button of a banner with a video, in the lower corner at the reading end.
    auto& corner = NewRect("Video", rect);
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetPivot({1, 0});
    corner.SetSizeDelta({Theme::MinTarget, Theme::MinTarget});
    corner.SetAnchoredPosition({-Theme::Grid, Theme::Grid});
    engine::Handle<engine::Button> play;
    IconButton("play").Into(play).BuildIn(corner);
    if (auto* playButton = play.Get())
        bindings.Keep(playButton->OnClick.Subscribe(
            [self]
            {
                if (auto* alive = self.Get())
                    alive->OnVideoClick();
            }));
    // The item gets the whole corner object, so showing or hiding it takes the play button along.
    item.videoButton = &corner.Owner();
    corner.Owner().SetActive(false);
    rect.Owner().SetActive(false);
    return item;
}

} // namespace quillmere
