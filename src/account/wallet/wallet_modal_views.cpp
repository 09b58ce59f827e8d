/*
 * Lays out the two wallet modals as cards of nested pieces and ties their buttons to the
 * controllers. Each Build first adds its controller to the view's object, switched off, and then
 * passes the controller's text handles and click methods into the card. Once enabled, the
 * controllers write the real amounts through those handles, over the "+0" set here.
 */
#include "account/wallet/daily_reward_popup.h"
#include "account/wallet/dormant.h"
#include "account/wallet/not_enough_gems_modal.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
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
LabelStyle Centred(float size, glm::vec4 colour, float lineHeight = 1.15f)
{
    return {.size = size,
            .colour = colour,
            .alignment = engine::Alignment::UpperCentre,
            .readingEdge = false,
            .lineHeight = lineHeight};
}

// A way to earn gems: what it gives in teal above the button that starts it.
Piece<engine::LinearLayoutGroup> Offer(engine::Handle<I18NText>& amount, const Part& button)
{
    const Theme& theme = CurrentTheme();
    // The amount handle is a reference to the controller's own member, so filling it here is what
    // lets OnEnable find the label later. With an empty handle the controller would skip the text
    // and "+0" would stay.
    return Column(Row(Icon("gem", 56, theme.colours.gem),
                      Label("+0", Centred(theme.type.heading, theme.colours.gem, 1)).Into(amount)),
                  button);
}
} // namespace

NotEnoughGemsModal& NotEnoughGemsModal::Build(engine::RectTransform& view)
{
    const Theme& theme = CurrentTheme();
    // The controller has to exist before the card, whose pieces refer to its handles and methods.
    // Being dormant, it does not run OnEnable while those handles are still empty.
    auto& modal = AddDormant<NotEnoughGemsModal>(view.Owner());
    Card(view, "NotEnoughGems",
         Row(Spacer(), IconButton("close").Named("Close").OnTap(modal, &NotEnoughGemsModal::OnCloseClicked)),
         Row(Icon("gem", 144, theme.colours.gem)),
         Label("__NotEnoughGemsTitle", Centred(theme.type.heading, theme.colours.text), "Not enough gems"),
         Label("__NotEnoughGemsBody", Centred(theme.type.body, theme.colours.textMuted, 1.3f),
               "This choice needs more gems than you have. Earn some and come back to it."),
         Spacer(Theme::Grid),
         Offer(modal.inviteGemsText, PrimaryButtonWithIcon("share", "__InviteFriend", "Invite a friend")
                                         .Named("Invite")
                                         .OnTap(modal, &NotEnoughGemsModal::OnInviteClicked)),
         Offer(modal.adGemsText, SecondaryButton("__WatchAdForGems", "Watch an ad")
                                     .Named("WatchAd")
                                     .OnTap(modal, &NotEnoughGemsModal::OnAdClicked)));
    return modal;
}

DailyRewardPopup& DailyRewardPopup::Build(engine::RectTransform& view)
{
    const Theme& theme = CurrentTheme();
    auto& popup = AddDormant<DailyRewardPopup>(view.Owner());
    auto* group = view.Owner().GetComponent<engine::CanvasGroup>();
    // Show reveals the modal through this handle, and skips that step if it is empty. A group
    // already on the view is reused, and one is added only when there is none.
    popup.canvasGroup = group ? group : &view.Owner().AddComponent<engine::CanvasGroup>();
    // The card has no close button: Collect is the one control it offers, so leaving through the
    // card also processes the deferred reward.
    Card(view, "DailyReward", Row(Icon("gem", 160, theme.colours.gem)),
         Label("__DailyReward", Centred(theme.type.heading, theme.colours.text), "Daily reward"),
         Label("+0", Centred(theme.type.display, theme.colours.gem, 1)).Into(popup.quantityText),
         Label("__DailyRewardBody", Centred(theme.type.body, theme.colours.textMuted, 1.3f),
               "Your gems for today. Come back tomorrow for more."),
         Spacer(Theme::Grid),
         PrimaryButton("__Collect", "Collect")
             .Named("Collect")
             .OnTap(popup, &DailyRewardPopup::OnCollectButtonClicked));
    return popup;
}

} // namespace quillmere
