/*
 * Finds a palette's mood by label and lists the members of moods and palettes for reflection.
 */
#include "playback/moods/mood.h"

#include "engine/render/sprite.h"

namespace quillmere
{

const Mood* MoodPalette::GetMood(const std::string& label) const
{
    // Null entries are passed over, so a gap in the list does not stop the search.
    for (const Mood* mood : Moods)
        if (mood && mood->Label == label)
            return mood;
    return nullptr;
}

void Mood::Describe(engine::Type<Mood>& type)
{
    // The type tag is a described member here, which TypeTag() returns as stored;
    // CharacterBehaviour instead fixes its type tag in code.
    type.Base<TaggedEntity>()
        .Member("Tag", &Mood::Tag)
        .Member("Label", &Mood::Label)
        .Member("Color", &Mood::Color)
        .Member("Sprite", &Mood::Sprite)
        .Member("IsDefault", &Mood::IsDefault)
        .Member("TypeTag", &Mood::typeTag)
        .Member("EntityTag", &Mood::entityTag)
        .Member("SafeTag", &Mood::safeTag);
}

void MoodPalette::Describe(engine::Type<MoodPalette>& type)
{
    type.Base<TaggedEntity>()
        .Member("Moods", &MoodPalette::Moods)
        .Member("TypeTag", &MoodPalette::typeTag)
        .Member("EntityTag", &MoodPalette::entityTag)
        .Member("SafeTag", &MoodPalette::safeTag);
}

} // namespace quillmere
