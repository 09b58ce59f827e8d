#pragma once

#include "engine/routine/routine.h"

#include <functional>

namespace quillmere
{

class GemCost;

// The reader's gems as playback spends them; the account folder serves it.
class Wallet
{
public:
    virtual ~Wallet() = default;
    virtual int Gems() const = 0;
    // Charges the cost's gems on the backend; `done` hears whether the charge went through.
    virtual engine::Routine ChargeGems(const GemCost& cost, std::function<void(bool)> done) = 0;
    // The gems a friend's first play through the reader's share brings.
    virtual int ReferralGemsReward() const = 0;
};

} // namespace quillmere
