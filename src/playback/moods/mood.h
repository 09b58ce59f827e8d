#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

// A mood of a say line: the tint of the speaker's portrait background and a picture behind the portrait.
class Mood : public TaggedEntity
{
public:
    std::string Tag;
    std::string Label;
    verdel::Color Color;
    std::shared_ptr<engine::Sprite> Sprite;
    bool IsDefault = false;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;

    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    static void Describe(engine::Type<Mood>& type);
};

// The moods of an episode, each an entity of its own that the palette refers to by tag.
class MoodPalette : public TaggedEntity
{
public:
    std::vector<Mood*> Moods;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;

    // The first mood of the label (exact comparison); none without one.
    const Mood* GetMood(const std::string& label) const;

    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    static void Describe(engine::Type<MoodPalette>& type);
};

} // namespace quillmere
