/*
 * Draws a character by collecting one item per outfit set, plus at most one mood item, into
 * drawn_, and giving each a picture from a pool of layer images. Show and UpdateOutfitItem store
 * what to draw and then call Redraw, which rebuilds the whole stack. ChosenItem decides what a set
 * wears: the candidate being tried on, then the story variable, then the set's first item. Zoom
 * changes the scale and position of the layers, while Redraw keeps their zoom and corrects the
 * facing.
 */
#include "playback/wardrobe/character_preview.h"

#include "engine/base/redraw.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/controller/story_variables.h"
#include "text/widgets/part.h"

#include <cmath>

namespace quillmere
{
namespace
{
const float ZoomSeconds = 0.4f;

// "outfitset:hair" gives "hair"; a tag without the prefix at its very start is returned whole.
std::string OutfitSetName(const OutfitItemSet& set)
{
    const std::string prefix = "outfitset:";
    const std::string& tag = set.entityTag;
    return tag.rfind(prefix, 0) == 0 ? tag.substr(prefix.size()) : tag;
}
} // namespace

void CharacterPreview::Show(verdel::Flowchart* flowchart, VeskCharacter* character, bool facingRight,
                            bool animate)
{
    flowchart_ = flowchart;
    character_ = character;
    facingRight_ = facingRight;
    // Dropping the candidate from an earlier UpdateOutfitItem lets the layers follow the story
    // variables again.
    overrideSet_ = nullptr;
    overrideItem_ = nullptr;
    shown_ = true;
    Owner().SetActive(true);
    Redraw();
    if (animate)
    {
        auto& rect = widgets::RectOf(Owner());
        const glm::vec2 at = rect.AnchoredPosition();
        // The slide starts 60 units below the resting position and ends on it. The handle lets a
        // late step find the rectangle gone instead of writing to it.
        engine::Tweens::Value(at + glm::vec2(0, -60), at, ZoomSeconds,
                              [handle = engine::Handle<engine::RectTransform>(rect)](glm::vec2 value)
                              {
                                  if (handle)
                                      handle->SetAnchoredPosition(value);
                              })
            .SetTarget(engine::Handle<engine::Object>(this));
    }
}

void CharacterPreview::UpdateOutfitItem(OutfitItemSet* set, OutfitItem* item, verdel::Flowchart* flowchart)
{
    flowchart_ = flowchart;
    // One candidate is held at a time, so trying on an item of another set replaces it. Both are
    // plain pointers and have to outlive their use here.
    overrideSet_ = set;
    overrideItem_ = item;
    shown_ = true;
    Owner().SetActive(true);
    Redraw();
}

void CharacterPreview::Hide()
{
    // Character, candidate and drawn_ are kept, so Layers() still returns the last items after
    // hiding.
    shown_ = false;
    for (auto& image : images_)
        if (image)
            image->Owner().SetActive(false);
    engine::Redraw::Request();
}

void CharacterPreview::Zoom(const ZoomTarget& target, bool animate)
{
    // The layers zoom, so that the preview's own position stays free for the switchers' slides.
    for (auto& image : images_)
    {
        // Hidden layers of the pool are zoomed too, so that they match the others when they are
        // used again.
        if (!image)
            continue;
        auto& layer = widgets::RectOf(image->Owner());
        // A negative x scale mirrors the picture: scale 1.5 facing left gives (-1.5, 1.5, 1).
        const glm::vec3 scale(target.scale * (facingRight_ ? 1.0f : -1.0f), target.scale, 1);
        if (animate)
        {
            engine::Tweens::Scale(layer, scale, ZoomSeconds);
            engine::Tweens::Value(layer.AnchoredPosition(), target.offset, ZoomSeconds,
                                  [handle = engine::Handle<engine::RectTransform>(layer)](glm::vec2 value)
                                  {
                                      if (handle)
                                          handle->SetAnchoredPosition(value);
                                  })
                .SetTarget(engine::Handle<engine::Object>(&layer));
        }
        else
        {
            layer.SetLocalScale(scale);
            layer.SetAnchoredPosition(target.offset);
        }
    }
    engine::Redraw::Request();
}

OutfitItem* CharacterPreview::ChosenItem(const OutfitItemSet& set) const
{
    // The set matches by address or by tag. A null candidate is returned as it is, and Redraw then
    // leaves that layer out.
    if (&set == overrideSet_ || (overrideSet_ && overrideSet_->SafeTag() == set.SafeTag()))
        return overrideItem_;
    OutfitItem* chosen = nullptr;
    if (flowchart_ && character_)
        chosen = set.FindByTag(
            StoryVariables::Get<std::string>(*flowchart_, character_->GetOutfitVariableName(set)));
    // Reached when the variable names no item of this set, or when there is no flowchart or
    // character to ask.
    if (!chosen && !set.OutfitItems.empty())
        chosen = set.OutfitItems.front();
    return chosen;
}

engine::UiImage& CharacterPreview::LayerImage(std::size_t index)
{
    // Fills the pool up to the index: asking an empty pool for 2 creates layers 0, 1 and 2. Later
    // children are drawn over earlier ones, so a higher index lies on top.
    while (images_.size() <= index)
    {
        auto& rect = widgets::RectOf(Owner());
        auto& layerRect = widgets::NewRect("Layer " + std::to_string(images_.size()), rect);
        engine::GameObject& layer = layerRect.Owner();
        auto& image = layer.AddComponent<engine::UiImage>();
        image.SetPreserveAspect(true);
        images_.emplace_back(image);
    }
    return *images_[index];
}

void CharacterPreview::Redraw()
{
    // A position in drawn_ is also the layer's index. A set without an item leaves no gap: if the
    // second of three sets is empty, the third is drawn on layer 1.
    drawn_.clear();
    VeskCharacter* character = character_.Get();
    if (character)
    {
        for (OutfitItemSet* set : character->OutfitSets())
            if (set)
                if (OutfitItem* item = ChosenItem(*set))
                    drawn_.push_back(item);
        // The mood layer: the expression set that the chosen item of the deciding set calls for.
        const std::string dependsOn = character->ExpressionDependsOn();
        const ExpressionSet* expression = nullptr;
        for (const ExpressionSet& candidate : character->ExpressionSets())
        {
            if (!candidate.Set)
                continue;
            // When the mood depends on no outfit set, the first expression entry that has a set is
            // taken.
            if (dependsOn.empty())
            {
                expression = &candidate;
                break;
            }
            // ChosenItem is asked here as well, so trying on a candidate of the deciding set also
            // changes the mood layer.
            for (OutfitItemSet* set : character->OutfitSets())
                if (set && OutfitSetName(*set) == dependsOn)
                    if (OutfitItem* worn = ChosenItem(*set);
                        worn && EntityName(worn->entityTag) == candidate.DependsOn)
                        expression = &candidate;
            if (expression)
                break;
        }
        if (expression)
            if (OutfitItem* mood = ChosenItem(*expression->Set))
                drawn_.push_back(mood);
    }
    for (std::size_t i = 0; i < drawn_.size(); ++i)
    {
        engine::UiImage& image = LayerImage(i);
        // An item without a DeferredSprite gets a null sprite, which keeps its layer inactive
        // below.
        image.SetSprite(drawn_[i]->DeferredSprite ? drawn_[i]->Sprite() : nullptr);
        image.Owner().SetActive(shown_ && image.GetSprite() != nullptr);
        auto& layer = widgets::RectOf(image.Owner());
        const glm::vec3 scale = layer.LocalScale();
        // The absolute value removes an earlier flip and keeps the zoom: -1.5 facing right becomes
        // 1.5, and repeated redraws do not toggle it.
        layer.SetLocalScale({std::abs(scale.x) * (facingRight_ ? 1.0f : -1.0f), scale.y, 1});
    }
    // Switches off layers left over from a stack that had more items.
    for (std::size_t i = drawn_.size(); i < images_.size(); ++i)
        if (images_[i])
            images_[i]->Owner().SetActive(false);
    engine::Redraw::Request();
}

} // namespace quillmere
