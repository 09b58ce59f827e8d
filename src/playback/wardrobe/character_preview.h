#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/wardrobe/outfit_item.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class RectTransform;
class UiImage;
} // namespace engine

namespace quillmere
{

// Where and how much a preview zooms while a set of that focus is being chosen.
struct ZoomTarget
{
    SwitcherFocusArea focus = SwitcherFocusArea::None;
    glm::vec2 offset{0, 0};
    float scale = 1;
};

// A character drawn as stacked pictures, one layer per outfit set in the character's layer order, each the
// item its outfit variable names; the switchers page through candidates on two of these. One set can be
// shown wearing a candidate item that is not chosen yet.
class CharacterPreview : public engine::Component
{
public:
    // Draws the character from the flowchart's outfit variables.
    void Show(verdel::Flowchart* flowchart, VeskCharacter* character, bool facingRight, bool animate);
    // Draws the shown character wearing `item` for `set` (the other layers as the variables say).
    void UpdateOutfitItem(OutfitItemSet* set, OutfitItem* item, verdel::Flowchart* flowchart);
    void Hide();
    void Zoom(const ZoomTarget& target, bool animate);

    VeskCharacter* Character() const { return character_.Get(); }
    bool IsShown() const { return shown_; }
    // The items drawn, bottom layer first.
    const std::vector<OutfitItem*>& Layers() const { return drawn_; }

private:
    void Redraw();
    OutfitItem* ChosenItem(const OutfitItemSet& set) const;
    engine::UiImage& LayerImage(std::size_t index);

    engine::Handle<VeskCharacter> character_;
    engine::Handle<verdel::Flowchart> flowchart_;
    OutfitItemSet* overrideSet_ = nullptr;
    OutfitItem* overrideItem_ = nullptr;
    std::vector<engine::Handle<engine::UiImage>> images_;
    std::vector<OutfitItem*> drawn_;
    bool facingRight_ = true;
    bool shown_ = false;
};

} // namespace quillmere
