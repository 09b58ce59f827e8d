#pragma once

#include <cstdint>
#include <string>

namespace quillmere
{

// The gem price of a premium choice or outfit, an entity of an episode. `SafeTag` names the catalogue item
// that carries the price (and that the backend purchase buys); a blank `Tag` keeps `Cost` as it is.
struct GemCost
{
    std::string Tag; // JSON "entityTag"
    std::string Label;
    std::int32_t Cost = 0;
    std::string TypeTag;
    std::string EntityTag;
    std::string SafeTag;

    void SetCost(std::int32_t cost) { Cost = cost; }
};

} // namespace quillmere
