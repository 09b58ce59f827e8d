#pragma once

#include "playback/characters/vesk_character.h"

namespace quillmere
{

// A character slot whose real character the reader picks during the story. Looks, name and scores come from
// the pick; the slot keeps its own tags, side and outfit variable names, so story variables stay tied to it.
// The pick is kept in the string variable VariableName() as the picked option's SafeTag.
class SwitchableVeskCharacter : public VeskCharacter
{
public:
    void OnEnable() override;

    // The pick; the first option when none is picked yet. None (logged) without options.
    VeskCharacter* SelectedOption();
    void SelectOption(VeskCharacter& option, verdel::Flowchart& flowchart);
    const std::vector<VeskCharacter*>& CharacterOptions() const { return characterOptions; }
    std::string VariableName() const { return "_switchablecharacter_" + safeTag; }
    // Takes the pick from the flowchart's variable when it has one (none when no option matches it).
    void RestorePick(const verdel::Flowchart& flowchart);
    // RestorePick on every slot of the scene; run once saved variables are restored.
    static void RestorePicks(const verdel::Flowchart& flowchart);

    std::shared_ptr<engine::AudioClip> SoundEffect() const override;
    const std::vector<std::shared_ptr<engine::Sprite>>& Portraits() const override;
    verdel::FacingDirection PortraitsFace() const override;
    std::shared_ptr<engine::Sprite> ProfileSprite() const override;
    verdel::PortraitState& State() override;
    bool NameStartsWith(const std::string& text) const override;
    const std::vector<OutfitItemSet*>& OutfitSets() const override;
    std::string ExpressionDependsOn() const override;
    const std::vector<ExpressionSet>& ExpressionSets() const override;
    const std::vector<TaggedEntity*>& Behaviours() const override;
    std::string NameText() const override;
    void SetNameText(const std::string& text) override;
    verdel::Color NameColor() const override;

    std::vector<VeskCharacter*> characterOptions;

    static void Describe(engine::Type<SwitchableVeskCharacter>& type);

private:
    // The forwarding reads answer from SelectedOption, which may make the first option the pick.
    VeskCharacter* Pick() const { return const_cast<SwitchableVeskCharacter*>(this)->SelectedOption(); }

    VeskCharacter* selectedOption_ = nullptr;
};

} // namespace quillmere
