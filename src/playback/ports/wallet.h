#pragma once

#include "engine/routine/routine.h"

#include <functional>

namespace quillmere
{

// The reader's gems, as a premium choice spends them; the account folder serves it.
class Wallet
{
public:
    virtual ~Wallet() = default;
    virtual int Gems() const = 0;
    // Ends when the charge is settled; `done` is told whether it went through (false offline, or while
    // another charge runs).
    virtual engine::Routine ChargeGems(int cost, std::function<void(bool)> done) = 0;
};

} // namespace quillmere
