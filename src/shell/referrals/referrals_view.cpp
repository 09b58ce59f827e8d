/*
 * Lays out the referrals page: a header with a back button over a body holding one card. The
 * controller is added to the view first, because the pieces of the card write their labels into
 * its handles and bind their taps to its methods. Pieces are descriptions that create their
 * objects only when built into a parent, so what they capture must live until then. The helpers
 * above the builder each describe one recurring part of the card or the header.
 */
#include "shell/referrals/referrals_view.h"

#include "ads/facade/rewarded_ad_button.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/page.h"
#include "shell/navigation/page_manager.h"
#include "shell/referrals/referrals_page.h"
#include "shell/widgets/language_label.h"
#include "shell/widgets/text_centred_icon.h"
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

// The gem in a holder of its own size, within which it is kept level with the amount beside it.
Piece<TextCentredIcon> Gem(float size, glm::vec4 colour)
{
    // Size and colour are captured by value because the piece is built after this function has
    // returned.
    return Piece<TextCentredIcon>(
        [size, colour](engine::RectTransform& parent) -> TextCentredIcon&
        {
            auto& holder = NewRect("Gem", parent);
            auto& icon = MakeIcon(holder, "gem", size, colour);
            // The holder copies the icon's finished size, so this has to follow MakeIcon. Equal
            // minimum and preferred sizes with no flexible share keep the row from squeezing or
            // stretching the gem.
            glm::vec2 box = icon.Rect().SizeDelta();
            auto& element = holder.Owner().AddComponent<engine::LayoutElement>();
            element.SetMinWidth(box.x);
            element.SetMinHeight(box.y);
            element.SetPreferredWidth(box.x);
            element.SetPreferredHeight(box.y);
            element.SetFlexibleWidth(0);
            element.SetFlexibleHeight(0);
            auto& placer = holder.Owner().AddComponent<TextCentredIcon>();
            // Only the icon is known here; the text it is centred on is set by the row that
            // contains the gem.
            placer.icon = &icon;
            return placer;
        });
}

// A way to earn gems: its amount in teal and what earns it.
Piece<engine::LinearLayoutGroup> Reward(engine::Handle<I18NText>& amount, const char* key,
                                        const char* fallback)
{
    // The handle is taken by reference and filled while the row is built, so it must outlive the
    // build. The callers pass fields of the page's controller, which meet this.
    const Theme& theme = CurrentTheme();
    return Row(Gem(56, theme.colours.gem),
               LanguageLabel({.size = theme.type.heading, .colour = theme.colours.gem}).Into(amount),
               Label(key, {.size = theme.type.body, .colour = theme.colours.textMuted}, fallback), Spacer())
        .Then(
            [&amount](engine::LinearLayoutGroup& row)
            {
                // Gem and amount are siblings that cannot see each other while they are being
                // made. This step runs on the built row, when Into has filled the handle, and
                // joins the two.
                if (auto* gem = row.Owner().GetComponentInChildren<TextCentredIcon>(true))
                    gem->text = amount;
            });
}

// The rewarded video that earns the gems shown above it; pressable only while a video is ready.
Piece<engine::Button> WatchAdButton()
{
    return SecondaryButton("__WatchAd", "Watch an ad")
        .Named("WatchAd")
        .Then(
            [](engine::Button& button)
            {
                // The ad component works on this same object: it is given the button and a canvas
                // group added just for it, along with the reward it stands for.
                auto& offer = button.Owner().AddComponent<RewardedAdButton>();
                offer.RewardType = "gems";
                offer.button = button;
                offer.canvasGroup = button.Owner().AddComponent<engine::CanvasGroup>();
            });
}

engine::RectTransform& Header(engine::RectTransform& view, const char* key, const char* fallback)
{
    const Theme& theme = CurrentTheme();
    auto& header = NewRect("Header", view);
    // Anchored to both top corners, the header follows the view's width; the negative width leaves
    // one screen margin free on each side. Its height of 240 is repeated in the body's placement
    // and must change together with it.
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
    // The body gives up the header's 240 in height and its centre moves down by half of that, 120.
    // Its top therefore meets the header's lower edge while its bottom stays at the view's bottom.
    body.SetSizeDelta({0, -240});
    body.SetAnchoredPosition({0, -120});
    // Building the card fills the controller's three amount handles and, in the last step, its
    // login button handle. The controller's Start reads them, so a label or button left out here
    // is simply skipped there.
    Card(body, "Invite", Row(Icon("share", 144, theme.colours.accent)),
         LanguageLabel(Centred(theme.type.display, theme.colours.gem)).Into(controller.xGemsText),
         Label("__ReferralsBody", Centred(theme.type.body, theme.colours.textMuted),
               "for every friend who joins with your invitation."),
         PrimaryButtonWithIcon("share", "__ShareInvite", "Share invitation")
             .Named("Share")
             .OnTap(controller, &ReferralsPage::OnShareButtonClicked),
         SecondaryButton("__ShareWhatsApp", "Send on WhatsApp")
             .Named("WhatsApp")
             .OnTap(controller, &ReferralsPage::OnWhatsAppButtonClicked),
         Spacer(Theme::Grid), Reward(controller.adGemsText, "__ForWatchingAd", "for watching a video"),
         WatchAdButton(), Reward(controller.loginGemsText, "__ForLoggingIn", "for logging in with Facebook"),
         PrimaryButton("__LoginWithFacebook", "Log in with Facebook")
             .Named("Login")
             .OnTap(controller, &ReferralsPage::OnLoginButtonClicked)
             .Then([&controller](engine::Button& button)
                   { controller.loginButtonGameObject = button.Owner(); }));
}

} // namespace quillmere
