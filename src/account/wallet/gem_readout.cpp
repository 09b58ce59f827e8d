/*
 * Writes the gem balance into a label, both on each GemsUpdated event and on Show. Awake offers
 * the readout through its port and OnEnable subscribes to the player; OnDestroy undoes both.
 */
#include "account/wallet/gem_readout.h"

#include "account/player/player_info.h"
#include "engine/base/port.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/sheet.h"

#include <string>

namespace quillmere
{

void GemReadout::Awake()
{
    engine::Port<GemReadoutView>::Connect(this);
}

void GemReadout::OnEnable()
{
    // Replacing the subscription keeps a single one however often the readout is enabled.
    gemsUpdated_ = {};
    if (auto* player = PlayerInfo::Instance())
        gemsUpdated_ = player->GemsUpdated.Subscribe([this](int gems) { OnGemsUpdated(gems); });
}

void GemReadout::OnDestroy()
{
    // The handler captures this, so the subscription must end before the object does.
    gemsUpdated_ = {};
    engine::Port<GemReadoutView>::Disconnect(this);
}

void GemReadout::OnGemsUpdated(int gems)
{
    if (auto* text = readoutText.Get())
        text->SetText(std::to_string(gems));
}

void GemReadout::Show()
{
    auto* player = PlayerInfo::Instance();
    // The balance is read afresh, so the label is right even if no event has arrived yet; without
    // a player it shows 0.
    OnGemsUpdated(player ? player->Gems() : 0);
    if (auto* fader = canvasGroup.Get())
        fader->Show(false);
}

void GemReadout::Hide()
{
    if (auto* fader = canvasGroup.Get())
        fader->Hide(false);
}

} // namespace quillmere
