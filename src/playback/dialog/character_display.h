#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "playback/wardrobe/outfit_item.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
} // namespace engine

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class VeskCharacter;

// Draws one story character as its stack of outfit layers, one per outfit set in the character's order, each
// the item the set's outfit variable names (later sets over earlier ones). A new character enters with a
// 0.4 s fade while it grows from 95 % and slides 50 units in from the side it faces away from; the same
// character again is redrawn at once. Hiding fades out over 0.4 s (at once without a canvas group). The say
// dialog shows speakers on these, and the switchers and the wardrobe show candidates on them.
class CharacterDisplay : public engine::Component
{
public:
    // Where and how much the layers zoom while a set of that focus is being chosen.
    struct ZoomTarget
    {
        SwitcherFocusArea focus = SwitcherFocusArea::None;
        glm::vec3 offset{0};
        glm::vec3 scale{1};
    };

    void Show(verdel::Flowchart* flowchart, VeskCharacter* character, bool facingRight, bool mayAnimate);
    void Hide();
    // Chooses the items from the outfit variables again (the expression layer following the set it depends
    // on) and redraws.
    void Rebuild();
    void Redraw();
    // Draws `item` for the character's set of the same tag until the next Rebuild; a change of the set the
    // expressions depend on also switches the expression layer to the matching expression set.
    void UpdateOutfitItem(const OutfitItemSet& set, OutfitItem* item, verdel::Flowchart* flowchart);
    // Draws the layer with another item (a mood's expression) until the next Rebuild.
    void ReplaceLayer(std::size_t layer, OutfitItem* item);
    void CompleteTweens();
    void ZoomTo(const ZoomTarget& target, bool animate);
    bool IsShowing() const { return isShowing_; }
    VeskCharacter* CurrentCharacter() const { return currentCharacter_.Get(); }
    // One entry per outfit set of the character; none where no item was found.
    const std::vector<OutfitItem*>& CurrentItems() const { return currentItems_; }

    engine::Handle<engine::CanvasGroup> canvasGroup;
    // The layers' parent, which zooms; each layer fills it. Made inside the display when not set.
    engine::Handle<engine::RectTransform> imageComponent;
    bool animationEnabled = true;

    void Start() override;

    static void Describe(engine::Type<CharacterDisplay>& type) {}

private:
    engine::RectTransform* LayersParent();

    engine::Handle<VeskCharacter> currentCharacter_;
    engine::Handle<verdel::Flowchart> currentFlowchart_;
    std::vector<OutfitItem*> currentItems_;
    std::vector<engine::Handle<engine::UiImage>> images_;
    std::vector<engine::Tween> tweeners_;
    glm::vec3 restingScale_{1};
    bool hasRest_ = false;
    bool isShowing_ = false;
};

} // namespace quillmere
