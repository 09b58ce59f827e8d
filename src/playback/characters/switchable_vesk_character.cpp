/*
 * Lets a slot stand for one of several characters by forwarding its reads to the current pick.
 * SelectOption sets the pick and saves its tag in a story variable; RestorePick turns that tag
 * back into a pointer. With no pick made, the first read settles on the first option, and without
 * options the reads give neutral values.
 */
#include "playback/characters/switchable_vesk_character.h"

#include "core/logging/smart_debug.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/story_variables.h"

namespace quillmere
{
namespace
{
// Getters that return references need an object that outlives the call; each type gets one shared
// empty value.
template <class T>
const T& Empty()
{
    static const T empty{};
    return empty;
}
} // namespace

void SwitchableVeskCharacter::OnEnable()
{
    VeskCharacter::OnEnable();
    const auto flowcharts = engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(false);
    // Only the first flowchart found is used for the restore.
    if (!flowcharts.empty())
        RestorePick(*flowcharts.front());
}

void SwitchableVeskCharacter::RestorePick(const verdel::Flowchart& flowchart)
{
    // Without the variable the present pick stays, unlike a tag that matches nothing, which clears
    // it.
    if (!flowchart.HasVariable(VariableName()))
        return;
    const std::string picked = StoryVariables::Get<std::string>(flowchart, VariableName());
    // With options tagged "ann" and "bea", a saved "bea" picks the second. A saved "cy" leaves
    // null, and the next SelectedOption falls back to "ann" while the variable still holds "cy".
    selectedOption_ = nullptr;
    for (VeskCharacter* option : characterOptions)
        if (option && option->SafeTag() == picked)
        {
            selectedOption_ = option;
            break;
        }
}

void SwitchableVeskCharacter::RestorePicks(const verdel::Flowchart& flowchart)
{
    for (auto* slot : engine::SceneManager::FindObjectsOfType<SwitchableVeskCharacter>(true))
        slot->RestorePick(flowchart);
}

VeskCharacter* SwitchableVeskCharacter::SelectedOption()
{
    if (!selectedOption_)
    {
        if (characterOptions.empty())
        {
            SmartDebug::LogError(
                "[SwitchableVeskCharacter.SelectedOption] No available characters assigned.");
            return nullptr;
        }
        // This fallback is not written to the flowchart; only SelectOption saves a pick.
        selectedOption_ = characterOptions.front();
    }
    return selectedOption_;
}

void SwitchableVeskCharacter::SelectOption(VeskCharacter& option, verdel::Flowchart& flowchart)
{
    // Only the pointer is kept, so the option must outlive its use here. It should be one of
    // characterOptions, since RestorePick searches that list alone.
    selectedOption_ = &option;
    StoryVariables::Set<std::string>(flowchart, VariableName(), option.SafeTag());
}

std::shared_ptr<engine::AudioClip> SwitchableVeskCharacter::SoundEffect() const
{
    // Without options, Pick logs an error on each such read and the neutral value is returned.
    return Pick() ? Pick()->SoundEffect() : nullptr;
}

const std::vector<std::shared_ptr<engine::Sprite>>& SwitchableVeskCharacter::Portraits() const
{
    return Pick() ? Pick()->Portraits() : Empty<std::vector<std::shared_ptr<engine::Sprite>>>();
}

verdel::FacingDirection SwitchableVeskCharacter::PortraitsFace() const
{
    return Pick() ? Pick()->PortraitsFace() : verdel::FacingDirection::None;
}

std::shared_ptr<engine::Sprite> SwitchableVeskCharacter::ProfileSprite() const
{
    return Pick() ? Pick()->ProfileSprite() : nullptr;
}

verdel::PortraitState& SwitchableVeskCharacter::State()
{
    // The portrait state belongs to the picked character, so a new pick brings its own state; the
    // slot's own serves only when there is no pick.
    return Pick() ? Pick()->State() : VeskCharacter::State();
}

bool SwitchableVeskCharacter::NameStartsWith(const std::string& text) const
{
    return Pick() && Pick()->NameStartsWith(text);
}

const std::vector<OutfitItemSet*>& SwitchableVeskCharacter::OutfitSets() const
{
    return Pick() ? Pick()->OutfitSets() : Empty<std::vector<OutfitItemSet*>>();
}

std::string SwitchableVeskCharacter::ExpressionDependsOn() const
{
    return Pick() ? Pick()->ExpressionDependsOn() : std::string();
}

const std::vector<ExpressionSet>& SwitchableVeskCharacter::ExpressionSets() const
{
    return Pick() ? Pick()->ExpressionSets() : Empty<std::vector<ExpressionSet>>();
}

const std::vector<TaggedEntity*>& SwitchableVeskCharacter::Behaviours() const
{
    return Pick() ? Pick()->Behaviours() : Empty<std::vector<TaggedEntity*>>();
}

std::string SwitchableVeskCharacter::NameText() const
{
    return Pick() ? Pick()->NameText() : std::string();
}

void SwitchableVeskCharacter::SetNameText(const std::string& text)
{
    if (Pick())
        Pick()->SetNameText(text);
}

verdel::Color SwitchableVeskCharacter::NameColor() const
{
    return Pick() ? Pick()->NameColor() : verdel::Color{};
}

void SwitchableVeskCharacter::Describe(engine::Type<SwitchableVeskCharacter>& type)
{
    // The pick is not a described member; it comes back through the story variable.
    type.Base<VeskCharacter>().Member("CharacterOptions", &SwitchableVeskCharacter::characterOptions);
}

} // namespace quillmere
