#pragma once

#include "engine/reflect/type_info.h"

#include <string>

namespace engine
{
class GameObject;
}

namespace quillmere
{

class TaggedEntity;

// A story character made for an entity file: the component (exactly of its class) and the entity it is.
struct MadeCharacter
{
    engine::GameObject* object = nullptr;
    engine::ObjectRef component;
    TaggedEntity* entity = nullptr;
};

// The story's character classes, which playback defines: a character and its switchable slot.
class CharacterClasses
{
public:
    virtual ~CharacterClasses() = default;
    virtual const engine::TypeInfo* CharacterType() const = 0;
    virtual const engine::TypeInfo* SwitchableCharacterType() const = 0;
    // A new scene object of this name carrying a new character component (switchable when asked).
    virtual MadeCharacter MakeCharacter(std::string objectName, bool switchable) = 0;
};

} // namespace quillmere
