/*
 * Builds the popup's widgets and wires them to its controller. The controller is created first
 * because the pieces write their handles into it and bind their taps to it while the card is
 * built. Picture and notice both start hidden, and PopupAdModal::OnEnable later shows the one that
 * fits the ad.
 */
#include "account/wallet/dormant.h"
#include "ads/house/popup_ad_modal.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

namespace
{
LabelStyle Centred(float size, glm::vec4 colour, float lineHeight = 1.2f)
{
    return {.size = size,
            .colour = colour,
            .alignment = engine::Alignment::UpperCentre,
            .readingEdge = false,
            .lineHeight = lineHeight};
}

// The ad's picture, rounded into the card and pressable as a whole.
Piece<engine::Button> Picture(PopupAdModal& modal)
{
    // The lambda runs when the card gives it a parent, and it holds the modal by reference, so the
    // modal must still exist then.
    return Piece<engine::Button>(
        [&modal](engine::RectTransform& parent) -> engine::Button&
        {
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect("AdImage", parent);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            element.SetPreferredHeight(1080);
            // The minimum equals the preferred height, so a layout short of room is not offered a
            // smaller picture.
            element.SetMinHeight(1080);
            auto& frame = rect.Owner().AddComponent<engine::UiImage>();
            frame.SetSprite(theme.Rounded(static_cast<int>(Theme::Grid)));
            frame.SetType(engine::UiImage::Type::Sliced);
            frame.SetColour(theme.colours.raisedHigh);
            auto& picture = NewRect("Picture", rect);
            // Anchors at the parent's corners with a zero size delta make the picture fill the
            // frame at any size.
            picture.SetAnchors({0, 0}, {1, 1});
            picture.SetSizeDelta({0, 0});
            auto& raw = picture.Owner().AddComponent<engine::RawImage>();
            // The picture lies over the frame and would catch the tap; letting rays through leaves
            // it to the frame, which carries the button.
            raw.SetRaycastTarget(false);
            modal.image = engine::Handle<engine::RawImage>(raw);
            // The handle is to the frame, so hiding imageView hides the background, the picture
            // and the button together.
            modal.imageView = engine::Handle<engine::GameObject>(rect.Owner());
            return rect.Owner().AddComponent<engine::Button>();
        });
}
} // namespace

PopupAdModal& PopupAdModal::Build(engine::RectTransform& view)
{
    const Theme& theme = CurrentTheme();
    auto& modal = AddDormant<PopupAdModal>(view.Owner());
    // Filled by Into below; it is needed afterwards to reach the notice column's game object.
    engine::Handle<engine::LinearLayoutGroup> notice;
    auto& card = Card(
        view, "PopupAd",
        Row(Spacer(), IconButton("close").Named("Close").OnTap(modal, &PopupAdModal::OnCloseClicked)),
        Picture(modal).OnTap(modal, &PopupAdModal::OnClick),
        Column(
            Label("", Centred(theme.type.heading, theme.colours.text)).Named("Title").Into(modal.titleText),
            Label("", Centred(theme.type.body, theme.colours.textMuted, 1.3f))
                .Named("Text")
                .Into(modal.bodyText),
            Spacer(Theme::Grid), PrimaryButton("__Ok", "OK").Named("Ok").OnTap(modal, &PopupAdModal::OnClick))
            .Named("Notice")
            .Into(notice));
    // An ad with neither a picture nor a notice shows an empty card, which still takes the tap its type
    // asks for.
    if (auto* face = CardFace(card))
    {
        face->Owner().SetName("PopupAdPanel");
        auto& press = face->Owner().AddComponent<engine::Button>();
        // The subscription holds a handle and looks the modal up at each press, so a press after
        // the modal is gone does nothing.
        engine::Handle<PopupAdModal> target(modal);
        face->Owner().AddComponent<TapBindings>().Keep(press.OnClick.Subscribe(
            [target]
            {
                if (auto* alive = target.Get())
                    alive->OnClick();
            }));
    }
    if (auto* column = notice.Get())
        modal.noticeView = engine::Handle<engine::GameObject>(column->Owner());
    // Hidden after the build, so neither view shows before an ad has been read.
    if (auto* picture = modal.imageView.Get())
        picture->SetActive(false);
    if (auto* column = modal.noticeView.Get())
        column->SetActive(false);
    return modal;
}

} // namespace quillmere
