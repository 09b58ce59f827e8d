#pragma once

#include "engine/scene/component.h"
#include "flowchart/episode/tagged_entity.h"

#include <string>

namespace quillmere
{

// A part of the gameplay scene that a story entity can name by tag ("linkedobj:" + its tag).
class LinkedObject : public engine::Component, public TaggedEntity
{
public:
    std::string entityTag;

    std::string TypeTag() const override { return "linkedobj"; }
    // Empty for a blank tag.
    std::string EntityTag() const override
    {
        return entityTag.empty() ? std::string() : "linkedobj:" + entityTag;
    }
    std::string SafeTag() const override { return "linkedobj__" + entityTag; }
    const std::string& RawEntityTag() const { return entityTag; }
};

} // namespace quillmere
