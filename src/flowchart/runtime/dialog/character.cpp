/*
 * Keeps the list of enabled characters and answers lookups by character name and portrait name.
 * OnEnable and OnDisable maintain the list, and ActiveCharacters exposes it without copying.
 */
#include "flowchart/runtime/dialog/character.h"

#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/text_rules.h"

#include <algorithm>

namespace verdel
{

namespace
{
std::vector<Character*>& List()
{
    static std::vector<Character*> characters;
    return characters;
}
} // namespace

// The reference is to the live list, so enabling or disabling a character while looping over it
// can invalidate the iterators.
const std::vector<Character*>& Character::ActiveCharacters()
{
    return List();
}

void Character::OnEnable()
{
    // The search keeps a character from being listed twice. Order is that of enabling, so one that
    // is disabled and enabled again moves to the end.
    if (std::find(List().begin(), List().end(), this) == List().end())
        List().push_back(this);
}

void Character::OnDisable()
{
    List().erase(std::remove(List().begin(), List().end(), this), List().end());
}

std::string Character::GetObjectName() const
{
    return Owner().Name();
}

bool Character::NameStartsWith(const std::string& text) const
{
    // An empty text is a prefix of every name and so matches any character.
    const std::string prefix = ToLower(text);
    return ToLower(Owner().Name()).starts_with(prefix) || ToLower(nameText).starts_with(prefix);
}

std::shared_ptr<engine::Sprite> Character::GetPortrait(const std::string& portraitName) const
{
    if (portraitName.empty())
        return nullptr;
    // Empty slots in the list are skipped, and the first match wins when sprites share a name.
    for (const auto& portrait : portraits)
        if (portrait && EqualsIgnoringCase(portrait->name, portraitName))
            return portrait;
    return nullptr;
}

void Character::Describe(engine::Type<Character>& type)
{
    type.Member("nameText", &Character::nameText)
        .Member("nameColor", &Character::nameColor)
        .Member("soundEffect", &Character::soundEffect)
        .Member("portraits", &Character::portraits)
        .Member("portraitsFace", &Character::portraitsFace)
        .Member("setSayDialog", &Character::setSayDialog)
        .Member("description", &Character::description);
}

} // namespace verdel
