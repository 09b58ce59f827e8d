#pragma once

#include "engine/scene/component.h"
#include "playback/ports/wallet.h"

namespace quillmere
{

// The reader's gems as playback spends them: the balance the player record holds, charges through the
// economy's spending queue. Connects itself as engine::Port<Wallet> while it lives.
class StoryWallet : public engine::Component, public Wallet
{
public:
    void OnEnable() override;
    void OnDisable() override;

    int Gems() const override;
    // Without the economy the charge does not go through.
    engine::Routine ChargeGems(const GemCost& cost, std::function<void(bool)> done) override;
    int ReferralGemsReward() const override;
};

} // namespace quillmere
