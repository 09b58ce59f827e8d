#include "account/wallet/daily_reward_popup.h"
#include "account/wallet/not_enough_gems_modal.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "text/widgets/button.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <memory>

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
Piece<engine::LinearLayoutGroup> Offer(engine::Handle<I18NText>& amount, Part button)
{
    const Theme& theme = CurrentTheme();
    return Column(Row(Icon("gem", 56, theme.colours.gem),
                      Label("+0", Centred(theme.type.heading, theme.colours.gem, 1)).Into(amount)),
                  button);
}
} // namespace

NotEnoughGemsModal& NotEnoughGemsModal::Create(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    // Built active, so that every part has woken; the framework activates the holder to open it.
    auto& holder = NewRect(Tag, parent);
    auto& modal = holder.Owner().AddComponent<NotEnoughGemsModal>();
    auto& panel = Sheet(
        holder, "NotEnoughGems", SheetPlacement::Centre,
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
    // The framework shows the modal by activating it, so the sheet shows whenever its holder does.
    SheetFader(panel).Show(false);
    holder.Owner().SetActive(false);
    return modal;
}

DailyRewardPopup& DailyRewardPopup::Create(engine::RectTransform& parent)
{
    const Theme& theme = CurrentTheme();
    // Built active, so that every part has woken; the behaviour joins once the holder is inactive, so that
    // it reads its arguments only when the framework opens it.
    auto& holder = NewRect(Tag, parent);
    auto popup = std::make_shared<engine::Handle<DailyRewardPopup>>();
    engine::Handle<I18NText> quantity;
    auto& panel =
        Sheet(holder, "DailyReward", SheetPlacement::Centre, Row(Icon("gem", 160, theme.colours.gem)),
              Label("__DailyReward", Centred(theme.type.heading, theme.colours.text), "Daily reward"),
              Label("+0", Centred(theme.type.display, theme.colours.gem, 1)).Into(quantity),
              Label("__DailyRewardBody", Centred(theme.type.body, theme.colours.textMuted, 1.3f),
                    "Your gems for today. Come back tomorrow for more."),
              Spacer(Theme::Grid),
              PrimaryButton("__Collect", "Collect")
                  .Named("Collect")
                  .OnTap(
                      [popup]
                      {
                          if (auto* alive = popup->Get())
                              alive->OnCollectButtonClicked();
                      }));
    holder.Owner().SetActive(false);
    auto& behaviour = holder.Owner().AddComponent<DailyRewardPopup>();
    behaviour.quantityText = quantity;
    behaviour.canvasGroup = engine::Handle<Fader>(SheetFader(panel));
    *popup = engine::Handle<DailyRewardPopup>(behaviour);
    return behaviour;
}

} // namespace quillmere
