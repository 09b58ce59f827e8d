/*
 * Builds the phone-link modal's widgets once, as three cards in the same view: number entry, code
 * entry and success. Build first creates the dormant controller and its manager, then describes
 * each card as a list of pieces. Into stores the widgets that change later in the shared Views,
 * and OnTap binds the buttons to the controller's handlers. The cards start hidden, and the
 * controller's Refresh later picks the one to show.
 */
#include "account/phone/phone_link_modal.h"
#include "account/phone/phone_link_views.h"
#include "account/phone/whatsapp_login_manager.h"
#include "account/wallet/dormant.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <memory>
#include <utility>

namespace quillmere
{
using namespace widgets;

namespace
{
// The base style of the cards' texts; headings pass a tighter line height of 1.15 in place of the
// default 1.3.
LabelStyle Centred(float size, glm::vec4 colour, float lineHeight = 1.3f)
{
    return {.size = size,
            .colour = colour,
            .alignment = engine::Alignment::UpperCentre,
            .readingEdge = false,
            .lineHeight = lineHeight};
}

// A text well the reader types into: a placeholder while empty, digits only, as wide as the panel.
Piece<engine::InputField> Field(std::string placeholderKey, std::string fallback, int limit)
{
    // Nothing is built here: the piece keeps this function and runs it with the parent once the
    // card is laid out. The strings are moved into the capture because the parameters are gone by
    // then.
    return Piece<engine::InputField>(
        [placeholderKey = std::move(placeholderKey), fallback = std::move(fallback),
         limit](engine::RectTransform& parent) -> engine::InputField&
        {
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect("Field", parent);
            auto& well = rect.Owner().AddComponent<engine::UiImage>();
            well.SetSprite(theme.Rounded(36));
            // Slicing keeps the rounded corners in shape while the well stretches to the panel's
            // width.
            well.SetType(engine::UiImage::Type::Sliced);
            well.SetColour(theme.colours.raisedHigh);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            // Equal minimum and preferred heights hold the well at button height, while the
            // flexible width lets it take the room left in the row.
            element.SetMinHeight(Theme::ButtonHeight);
            element.SetPreferredHeight(Theme::ButtonHeight);
            element.SetFlexibleWidth(1);
            auto& field = rect.Owner().AddComponent<engine::InputField>();
            field.SetContentType(engine::InputField::ContentType::IntegerNumber);
            // The limit counts characters. The number field allows 13 although the manager accepts
            // at most 12, so an overlong entry is reported as invalid instead of being cut to a
            // number that might pass.
            field.SetCharacterLimit(limit);

            LabelStyle style{.size = theme.type.heading,
                             .colour = theme.colours.text,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false,
                             .lineHeight = 1};
            // Pulls both side edges inwards, the right one by a negative offset, so the text is
            // four grid units narrower in all: with a grid of 8, 16 on each side. Placeholder and
            // typed text share it so that they sit in the same area.
            auto inset = [](engine::RectTransform& text)
            {
                text.SetOffsetMin({Theme::Grid * 2, 0});
                text.SetOffsetMax({-Theme::Grid * 2, 0});
            };
            auto& placeholder = MakeLabel(rect, placeholderKey,
                                          {.size = theme.type.body,
                                           .colour = theme.colours.textMuted,
                                           .alignment = engine::Alignment::MiddleCentre,
                                           .readingEdge = false,
                                           .lineHeight = 1},
                                          fallback);
            auto& typed = MakeLabel(rect, "", style);
            inset(static_cast<engine::RectTransform&>(placeholder.GetTransform()));
            inset(static_cast<engine::RectTransform&>(typed.GetTransform()));
            // The field needs both labels: it shows the placeholder while it is empty and writes
            // the typed text into the other.
            field.SetPlaceholder(&placeholder);
            field.SetLabel(&typed);
            return field;
        });
}

// Puts the same close row above the given parts, so each step can be left through OnCloseClicked.
template <class... Parts>
engine::RectTransform& Panel(engine::RectTransform& view, const std::string& name, PhoneLinkModal& modal,
                             const Parts&... parts)
{
    return Card(
        view, name,
        Row(Spacer(), IconButton("close").Named("Close").OnTap(modal, &PhoneLinkModal::OnCloseClicked)),
        parts...);
}
} // namespace

PhoneLinkModal& PhoneLinkModal::Build(engine::RectTransform& view)
{
    const Theme& theme = CurrentTheme();
    // Added switched off, because OnEnable calls Refresh, which needs manager_ and views_; both
    // are assigned just below.
    auto& modal = AddDormant<PhoneLinkModal>(view.Owner());
    // The manager sits on the same object as the controller, which keeps a plain pointer to it;
    // neither should be moved or removed alone.
    modal.manager_ = &view.Owner().AddComponent<WhatsappLoginManager>();
    // The header only declares Views; a shared pointer can hold it there without the full
    // definition. The handles are still empty here and are filled as the cards are built.
    auto views = std::make_shared<Views>();
    modal.views_ = views;

    // Each text has a translation key and an English fallback. The invalid-number hint is kept in
    // Views because Refresh shows it only after a rejected entry.
    views->numberPanel = Panel(
        view, "PhoneNumber", modal, Row(Icon("phone", 144, theme.colours.gem)),
        Label("__PhoneLinkTitle", Centred(theme.type.heading, theme.colours.text, 1.15f), "Link your phone"),
        Label("__PhoneLinkBody", Centred(theme.type.body, theme.colours.textMuted),
              "Keep your stories and gems safe. We will send a code to this number on WhatsApp."),
        Field("__PhoneNumberHint", "Mobile number", 13).Into(views->number),
        Label("__PhoneNumberInvalid", Centred(theme.type.caption, theme.colours.danger),
              "Enter a 10-digit mobile number.")
            .Into(views->invalidNumber),
        PrimaryButton("__PhoneSendCode", "Send code")
            .Named("Send")
            .OnTap(modal, &PhoneLinkModal::OnSendClicked));

    // The sent-to line and the countdown contain a number or seconds, so RefreshTexts writes them
    // instead of a fixed key. The countdown and the resend button take turns: the button appears
    // once the countdown has run out.
    views->codePanel = Panel(
        view, "Code", modal, Row(Icon("lock", 144, theme.colours.gem)),
        Label("__PhoneCodeTitle", Centred(theme.type.heading, theme.colours.text, 1.15f), "Enter the code"),
        Label("", Centred(theme.type.body, theme.colours.textMuted)).Into(views->codeSentTo),
        Field("__PhoneCodeHint", "6-digit code", 6).Into(views->code),
        Label("__PhoneCodeInvalid", Centred(theme.type.caption, theme.colours.danger),
              "That code is not right. Check it and try again.")
            .Into(views->invalidCode),
        Label("", Centred(theme.type.caption, theme.colours.textMuted)).Into(views->countdown),
        SecondaryButton("__PhoneResendCode", "Send a new code")
            .Named("Resend")
            .Into(views->resend)
            .OnTap(modal, &PhoneLinkModal::OnResendClicked),
        PrimaryButton("__PhoneConfirm", "Confirm")
            .Named("Confirm")
            .OnTap(modal, &PhoneLinkModal::OnConfirmClicked));

    // Done uses the same handler as the close button, so finishing and leaving early both notify
    // the manager before the modal closes.
    views->successPanel = Panel(
        view, "Success", modal, Row(Icon("check-circle", 160, theme.colours.gem)),
        Label("__PhoneLinkedTitle", Centred(theme.type.heading, theme.colours.text, 1.15f), "Phone linked"),
        Label("", Centred(theme.type.body, theme.colours.textMuted)).Into(views->linkedTo),
        PrimaryButton("__Done", "Done").Named("Done").OnTap(modal, &PhoneLinkModal::OnCloseClicked));

    // Only the panel of the link's step shows, once the modal is open.
    for (auto* panel : {views->numberPanel.Get(), views->codePanel.Get(), views->successPanel.Get()})
        panel->Owner().SetActive(false);
    return modal;
}

} // namespace quillmere
