/*
 * Creates characters on new scene objects and offers itself as the CharacterClasses port from
 * construction to destruction.
 */
#include "playback/characters/story_character_classes.h"

#include "engine/base/port.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "playback/characters/switchable_vesk_character.h"

namespace quillmere
{

StoryCharacterClasses::StoryCharacterClasses(const engine::Registry& types)
    : character_(types.Find<VeskCharacter>()),
      switchable_(types.Find<SwitchableVeskCharacter>())
{
    // Connected in the body, after both type lookups, so a user of the port finds them done.
    engine::Port<CharacterClasses>::Connect(this);
}

StoryCharacterClasses::~StoryCharacterClasses()
{
    engine::Port<CharacterClasses>::Disconnect(this);
}

MadeCharacter StoryCharacterClasses::MakeCharacter(std::string objectName, bool switchable)
{
    engine::GameObject& object = engine::GameObject::Create(std::move(objectName));
    VeskCharacter* character =
        switchable ? &object.AddComponent<SwitchableVeskCharacter>() : &object.AddComponent<VeskCharacter>();
    // The type entry must match the component added above, hence the same switchable test in both
    // places.
    return {&object, {switchable ? switchable_ : character_, character}, character};
}

} // namespace quillmere
