/*
 * Bundles a behaviour's tag and limits for the character that scores it, and lists its members
 * under the keys reflection knows them by.
 */
#include "playback/moods/character_behaviour.h"

#include "engine/render/sprite.h"
#include "playback/characters/vesk_character.h"

namespace quillmere
{

BehaviourRange CharacterBehaviour::Range() const
{
    // The values are positional: the default comes before the minimum and the maximum.
    return {safeTag, DefaultValue, Minimum, Maximum};
}

void CharacterBehaviour::Describe(engine::Type<CharacterBehaviour>& type)
{
    // Swapping the first two keys would break GetStringId, which needs the own tag, and the
    // dialog's registry, which cuts the full one at its colons.
    type.Base<TaggedEntity>()
        .Member("entityTag", &CharacterBehaviour::entityTag)
        .Member("EntityTag", &CharacterBehaviour::EntityTagText)
        .Member("SafeTag", &CharacterBehaviour::safeTag)
        .Member("Label", &CharacterBehaviour::Label)
        .Member("PositiveSprite", &CharacterBehaviour::PositiveSprite)
        .Member("NegativeSprite", &CharacterBehaviour::NegativeSprite)
        .Member("Minimum", &CharacterBehaviour::Minimum)
        .Member("Maximum", &CharacterBehaviour::Maximum)
        .Member("DefaultValue", &CharacterBehaviour::DefaultValue);
}

} // namespace quillmere
