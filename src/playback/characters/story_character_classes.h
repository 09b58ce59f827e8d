#pragma once

#include "flowchart/ports/character_classes.h"

namespace engine
{
class Registry;
}

namespace quillmere
{

// Makes the episode's characters for the deserializer: a VeskCharacter, or a SwitchableVeskCharacter for a
// slot, each on a scene object of its own. It connects itself as engine::Port<CharacterClasses> while it
// lives; the app keeps one beside its registry.
class StoryCharacterClasses : public CharacterClasses
{
public:
    explicit StoryCharacterClasses(const engine::Registry& types);
    ~StoryCharacterClasses() override;
    StoryCharacterClasses(const StoryCharacterClasses&) = delete;
    StoryCharacterClasses& operator=(const StoryCharacterClasses&) = delete;

    const engine::TypeInfo* CharacterType() const override { return character_; }
    const engine::TypeInfo* SwitchableCharacterType() const override { return switchable_; }
    MadeCharacter MakeCharacter(std::string objectName, bool switchable) override;

private:
    const engine::TypeInfo* character_;
    const engine::TypeInfo* switchable_;
};

} // namespace quillmere
