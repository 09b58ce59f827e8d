/*
 * Registers GemCost's fields by name for reflection, on top of what its base TaggedEntity
 * describes.
 */
#include "playback/entities/gem_cost.h"

namespace quillmere
{

void GemCost::Describe(engine::Type<GemCost>& type)
{
    // The last three registered names differ from their fields in the first letter's case.
    type.Base<TaggedEntity>()
        .Member("Tag", &GemCost::Tag)
        .Member("Label", &GemCost::Label)
        .Member("Cost", &GemCost::Cost)
        .Member("TypeTag", &GemCost::typeTag)
        .Member("EntityTag", &GemCost::entityTag)
        .Member("SafeTag", &GemCost::safeTag);
}

} // namespace quillmere
