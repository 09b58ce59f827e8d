#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/text/localizable.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class UiImage;
} // namespace engine

namespace verdel
{

class SayDialog;

enum class FacingDirection
{
    None = 0,
    Left = 1,
    Right = 2
};

enum class DisplayType
{
    None = 0,
    Show = 1,
    Hide = 2,
    Replace = 3,
    MoveToFront = 4
};

// Where a character's portrait stands on a portrait stage, and how.
struct PortraitState
{
    bool onScreen = false;
    bool dimmed = false;
    DisplayType display = DisplayType::None;
    std::shared_ptr<engine::Sprite> portrait;
    engine::Handle<engine::GameObject> position;
    FacingDirection facing = FacingDirection::None;
    engine::Handle<engine::UiImage> portraitImage;
};

// A speaker of say lines: display name, name colour, typing sound, portraits and an optional say dialog
// of its own. Listed in ActiveCharacters while enabled. A story character derives from it.
class Character : public engine::Component, public ILocalizable
{
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual std::string NameText() const { return nameText; }
    virtual Color NameColor() const { return nameColor; }
    virtual std::shared_ptr<engine::AudioClip> SoundEffect() const { return soundEffect; }
    virtual const std::vector<std::shared_ptr<engine::Sprite>>& Portraits() const { return portraits; }
    virtual FacingDirection PortraitsFace() const { return portraitsFace; }
    virtual std::shared_ptr<engine::Sprite> ProfileSprite() const { return profileSprite_; }
    virtual void SetProfileSprite(std::shared_ptr<engine::Sprite> sprite)
    {
        profileSprite_ = std::move(sprite);
    }
    virtual PortraitState& State() { return portraitState_; }
    virtual SayDialog* SetSayDialog() const { return setSayDialog; }
    // The object's name, or else the display name, starts with the text, compared without regard to case.
    virtual bool NameStartsWith(const std::string& text) const;
    // The first portrait whose sprite name equals the name without regard to case; none for an empty name.
    virtual std::shared_ptr<engine::Sprite> GetPortrait(const std::string& portraitName) const;
    std::string GetObjectName() const;

    std::string GetStandardText() const override { return nameText; }
    void SetStandardText(const std::string& text) override { nameText = text; }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override { return "CHARACTER." + nameText; }

    static const std::vector<Character*>& ActiveCharacters();

    std::string nameText;
    Color nameColor;
    std::shared_ptr<engine::AudioClip> soundEffect;
    std::vector<std::shared_ptr<engine::Sprite>> portraits;
    FacingDirection portraitsFace = FacingDirection::None;
    SayDialog* setSayDialog = nullptr;
    std::string description;

    static void Describe(engine::Type<Character>& type);

private:
    PortraitState portraitState_;
    std::shared_ptr<engine::Sprite> profileSprite_;
};

} // namespace verdel
