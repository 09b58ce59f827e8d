#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/text/localizable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

struct BehaviourRange;

// A relationship trait the story scores per character, such as trust. The score of a character lives in the
// integer story variable "behaviour_" + character safe tag + "_" + behaviour safe tag, so it is saved with
// the story's variables; without the variable it is the default value. The character reads and changes it.
class CharacterBehaviour : public TaggedEntity, public verdel::ILocalizable
{
public:
    // The behaviour's own tag, and the full entity tag (type tag ":" own tag): two members that differ only
    // in the case of their names, each read from the key of its own spelling.
    std::string entityTag;
    std::string EntityTagText;
    std::string safeTag;
    std::string Label;
    std::shared_ptr<engine::Sprite> PositiveSprite;
    std::shared_ptr<engine::Sprite> NegativeSprite;
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 0;
    std::int32_t DefaultValue = 0;

    std::string TypeTag() const override { return "characterbehaviour"; }
    std::string EntityTag() const override { return EntityTagText; }
    std::string SafeTag() const override { return safeTag; }
    std::string GetStandardText() const override { return Label; }
    void SetStandardText(const std::string& text) override { Label = text; }
    std::string GetDescription() const override { return "'" + Label + "' character behaviour"; }
    std::string GetStringId() const override { return "CHAR_BEHAVIOUR." + entityTag; }

    // What a character needs to read and change its score of this behaviour.
    BehaviourRange Range() const;

    static void Describe(engine::Type<CharacterBehaviour>& type);
};

} // namespace quillmere
