#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"

#include <cstdint>
#include <string>

namespace quillmere
{

// The gem price of a premium choice or outfit, an entity of the episode. Cost is set from the backend
// catalogue when its chunk is loaded online; above 0 the choice is premium.
class GemCost : public TaggedEntity
{
public:
    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }

    std::string Tag;
    std::string Label;
    std::int32_t Cost = 0;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;

    static void Describe(engine::Type<GemCost>& type);
};

} // namespace quillmere
