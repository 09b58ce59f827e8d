#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
struct Sprite;
class UiImage;
} // namespace engine

namespace verdel
{
class Character;
class Flowchart;
} // namespace verdel

namespace quillmere
{

// What a display asks of a dressed story character: one full-frame picture per outfit set, in drawing order,
// as the flowchart's outfit variables choose them; none for a set whose item is missing.
class DressedCharacter
{
public:
    virtual ~DressedCharacter() = default;
    virtual std::vector<std::shared_ptr<const engine::Sprite>>
    OutfitLayers(const verdel::Flowchart* flowchart) const = 0;
};

// Draws one story character as its stack of outfit layers, later sets over earlier ones. A new character
// enters with a 0.4 s fade while it grows from 95 % and slides 50 units in from the side it faces away from;
// the same character again is redrawn at once. Hiding fades out over 0.4 s.
class CharacterDisplay : public engine::Component
{
public:
    struct ZoomTarget
    {
        glm::vec3 offset{0};
        glm::vec3 scale{1};
    };

    void Show(verdel::Flowchart* flowchart, verdel::Character* character, bool facingRight, bool mayAnimate);
    void Hide();
    // Asks the character for its layers again and redraws.
    void Rebuild();
    void Redraw();
    void CompleteTweens();
    void ZoomTo(const ZoomTarget& target, bool animate);
    bool IsShowing() const { return isShowing_; }
    verdel::Character* CurrentCharacter() const { return currentCharacter_.Get(); }
    std::size_t LayerCount() const { return layers_.size(); }

    engine::Handle<engine::CanvasGroup> canvasGroup;
    // The layers' parent; each layer fills it.
    engine::Handle<engine::RectTransform> imageComponent;
    bool animationEnabled = true;

    void Start() override;

    static void Describe(engine::Type<CharacterDisplay>& type) {}

private:
    engine::Handle<verdel::Character> currentCharacter_;
    engine::Handle<verdel::Flowchart> currentFlowchart_;
    std::vector<std::shared_ptr<const engine::Sprite>> layers_;
    std::vector<engine::Handle<engine::UiImage>> images_;
    std::vector<engine::Tween> tweeners_;
    glm::vec3 restingScale_{1};
    bool hasRest_ = false;
    bool isShowing_ = false;
};

} // namespace quillmere
