#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "playback/wardrobe/outfit_item.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine
{
class CanvasGroup;
class RawImage;
class RectTransform;
class RenderTarget;
} // namespace engine

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class VeskCharacter;

// Draws one story character as its stack of outfit layers, one per outfit set in the character's order, each
// the item the set's outfit variable names (later sets over earlier ones), composed into one 1080 x 1920
// texture, so that a character costs one texture on screen however many layers it has. A layer's picture is
// let go once it is drawn in (the next change loads it again); the texture goes once the display has faded
// out. A new character enters with a 0.4 s fade while it grows from 95 % and slides 50 units in from the side
// it faces away from; the same character again is redrawn at once. Hiding fades out over 0.4 s (at once
// without a canvas group). The say dialog shows speakers on these, and the switchers and the wardrobe show
// candidates on them.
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

    CharacterDisplay();
    ~CharacterDisplay() override;

    void Show(verdel::Flowchart* flowchart, VeskCharacter* character, bool facingRight, bool mayAnimate);
    void Hide();
    // Chooses the items from the outfit variables again (the expression layer following the set it depends
    // on) and redraws.
    void Rebuild();
    // Draws the current items into the texture, by the end of this frame's updates: the changes of one frame
    // (a rebuild, then the mood's expression) are drawn once.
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
    // The picture's parent, which zooms; the picture fits inside it, keeping its shape. Made inside the
    // display when not set.
    engine::Handle<engine::RectTransform> imageComponent;
    bool animationEnabled = true;

    void Start() override;
    void LateUpdate() override;
    // The composed texture, while the display holds one.
    const engine::RenderTarget* Texture() const { return texture_.get(); }

    static void Describe(engine::Type<CharacterDisplay>& type) {}

    // The texture's largest size, the frame every layer picture of a story covers.
    static constexpr float TextureWidth = 1080, TextureHeight = 1920;

private:
    engine::RectTransform* LayersParent();
    engine::RawImage& Picture();
    void Compose();

    engine::Handle<VeskCharacter> currentCharacter_;
    engine::Handle<verdel::Flowchart> currentFlowchart_;
    std::vector<OutfitItem*> currentItems_;
    engine::Handle<engine::RawImage> picture_;
    std::unique_ptr<engine::RenderTarget> texture_;
    // What the texture shows, and whether the current items may differ from it.
    std::vector<OutfitItem*> drawnItems_;
    bool redrawAsked_ = false;
    std::vector<engine::Tween> tweeners_;
    glm::vec3 restingScale_{1};
    bool hasRest_ = false;
    bool isShowing_ = false;
};

} // namespace quillmere
