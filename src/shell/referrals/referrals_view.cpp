#include "shell/referrals/referrals_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page.h"
#include "shell/navigation/page_manager.h"
#include "shell/referrals/referrals_page.h"
#include "shell/settings/settings_modal.h"
#include "shell/widgets/slide_toggle.h"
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
LabelStyle Centred(float size, glm::vec4 colour)
{
    return {
        .size = size, .colour = colour, .alignment = engine::Alignment::UpperCentre, .readingEdge = false};
}

// A way to earn gems: its amount in teal and what earns it.
Piece<engine::LinearLayoutGroup> Reward(engine::Handle<I18NText>& amount, const char* key,
                                        const char* fallback)
{
    const Theme& theme = CurrentTheme();
    return Row(Icon("gem", 56, theme.colours.gem),
               Label("", {.size = theme.type.heading, .colour = theme.colours.gem}).Into(amount),
               Label(key, {.size = theme.type.body, .colour = theme.colours.textMuted}, fallback), Spacer());
}

// A settings line: its caption at the reading edge and a switch at the other.
Part SwitchLine(const char* key, const char* fallback, engine::Handle<SlideToggle>& toggle)
{
    const Theme& theme = CurrentTheme();
    return Part(
        [&toggle, key, fallback, &theme](engine::RectTransform& parent) -> engine::GameObject&
        {
            auto& row =
                Row(Label(key, {.size = theme.type.body, .colour = theme.colours.text}, fallback), Spacer())
                    .BuildIn(parent);
            auto& rect = RectOf(row.Owner());
            toggle = SlideToggle::Create(rect, "__Off", "__On");
            row.Owner().AddComponent<ReadingOrder>();
            return row.Owner();
        });
}

engine::RectTransform& Header(engine::RectTransform& view, const char* key, const char* fallback)
{
    const Theme& theme = CurrentTheme();
    auto& header = NewRect("Header", view);
    header.SetAnchors({0, 1}, {1, 1});
    header.SetPivot({0.5f, 1});
    header.SetSizeDelta({-2 * Theme::ScreenMargin, 240});
    Row(IconButton("back").Named("Back").OnTap(
            []
            {
                if (auto* pages = PageManager::Instance())
                    pages->Back();
            }),
        Label(key, {.size = theme.type.title, .colour = theme.colours.text}, fallback), Spacer())
        .BuildIn(header);
    return header;
}
} // namespace

void BuildReferralsPage(engine::RectTransform& view, Page& page)
{
    const Theme& theme = CurrentTheme();
    view.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    auto& controller = view.Owner().AddComponent<ReferralsPage>();
    page.SensitiveComponents.push_back(controller);
    Header(view, "__ReferralsHeader", "Invite friends");
    auto& body = NewRect("Body", view);
    body.SetSizeDelta({0, -240});
    body.SetAnchoredPosition({0, -120});
    Card(body, "Invite", Row(Icon("share", 144, theme.colours.accent)),
         Label("", Centred(theme.type.display, theme.colours.gem)).Into(controller.xGemsText),
         Label("__ReferralsBody", Centred(theme.type.body, theme.colours.textMuted),
               "for every friend who joins with your invitation."),
         PrimaryButtonWithIcon("share", "__ShareInvite", "Share invitation")
             .Named("Share")
             .OnTap(controller, &ReferralsPage::OnShareButtonClicked),
         SecondaryButton("__ShareWhatsApp", "Send on WhatsApp")
             .Named("WhatsApp")
             .OnTap(controller, &ReferralsPage::OnWhatsAppButtonClicked),
         Spacer(Theme::Grid), Reward(controller.adGemsText, "__ForWatchingAd", "for watching a video"),
         Reward(controller.loginGemsText, "__ForLoggingIn", "for logging in with Facebook"),
         PrimaryButton("__LoginWithFacebook", "Log in with Facebook")
             .Named("Login")
             .OnTap(controller, &ReferralsPage::OnLoginButtonClicked)
             .Then([&controller](engine::Button& button)
                   { controller.loginButtonGameObject = button.Owner(); }));
}

void BuildSettingsModal(engine::RectTransform& view, Modal& modal)
{
    const Theme& theme = CurrentTheme();
    auto& controller = view.Owner().AddComponent<SettingsModal>();
    controller.SetEnabled(false);
    modal.SensitiveComponents.push_back(controller);
    controller.toggleValues = {{.prefName = "music", .defaultValue = true},
                               {.prefName = "voiceover", .defaultValue = true}};
    Card(view, "Settings",
         Row(Label("__Settings", {.size = theme.type.heading, .colour = theme.colours.text}, "Settings"),
             Spacer(),
             IconButton("close").Named("Close").OnTap(
                 []
                 {
                     if (auto* modals = ModalManager::Instance())
                         modals->Close();
                 })),
         SwitchLine("__Music", "Music", controller.toggleValues[0].toggle),
         SwitchLine("__VoiceOver", "Voice-over", controller.toggleValues[1].toggle),
         SwitchLine("__FacebookLogin", "Facebook login", controller.loginToggle),
         SwitchLine("__PhoneLogin", "WhatsApp login", controller.loginWhatsappToggle), Spacer(Theme::Grid),
         Label("", Centred(theme.type.caption, theme.colours.textMuted)).Into(controller.versionText),
         Label("", Centred(theme.type.caption, theme.colours.textMuted))
             .Into(controller.playerIdText)
             .Then(
                 [&controller](I18NText& label)
                 {
                     auto& button = label.Owner().AddComponent<engine::Button>();
                     engine::Handle<SettingsModal> target(controller);
                     label.Owner().AddComponent<TapBindings>().Keep(button.OnClick.Subscribe(
                         [target]
                         {
                             if (auto* alive = target.Get())
                                 alive->OnPlayFabIdClicked();
                         }));
                 }));
    controller.BindToggles();
}

} // namespace quillmere
