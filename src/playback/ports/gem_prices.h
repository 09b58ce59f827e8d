#pragma once

namespace quillmere
{

class GemCost;

// The backend catalogue's gem prices, which the account folder serves.
class GemPrices
{
public:
    virtual ~GemPrices() = default;
    // The price of the catalogue item named by the cost's safe tag; 0 (logged) when it has none.
    virtual int GetGemCost(const GemCost& cost) = 0;
};

} // namespace quillmere
