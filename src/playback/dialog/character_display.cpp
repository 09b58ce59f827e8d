#include "playback/dialog/character_display.h"

#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/redraw.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/controller/story_variables.h"

namespace quillmere
{
namespace
{
constexpr float EntranceSeconds = 0.4f;
constexpr float EntranceSlide = 50;
constexpr float ZoomSeconds = 1;
} // namespace

void CharacterDisplay::Start()
{
    if (!hasRest_)
    {
        restingScale_ = GetTransform().LocalScale();
        hasRest_ = true;
    }
}

void CharacterDisplay::CompleteTweens()
{
    for (engine::Tween& tween : tweeners_)
        tween.Complete();
    tweeners_.clear();
}

void CharacterDisplay::Show(verdel::Flowchart* flowchart, VeskCharacter* character, bool facingRight,
                            bool mayAnimate)
{
    CompleteTweens();
    Start();
    const bool changed = character != currentCharacter_.Get();
    currentCharacter_ = character;
    currentFlowchart_ = flowchart;
    Rebuild();
    engine::CanvasGroup* group = canvasGroup.Get();
    auto& rect = static_cast<engine::RectTransform&>(GetTransform());
    if (changed && animationEnabled && mayAnimate)
    {
        if (group)
        {
            CanvasGroupExtensions::Hide(*group);
            tweeners_.push_back(CanvasGroupExtensions::Show(*group, EntranceSeconds));
        }
        rect.SetLocalScale(restingScale_ * 0.95f);
        tweeners_.push_back(engine::Tweens::Scale(rect, restingScale_, EntranceSeconds));
        const glm::vec2 rest = rect.AnchoredPosition();
        rect.SetAnchoredPosition({rest.x + (facingRight ? -EntranceSlide : EntranceSlide), rest.y});
        engine::Handle<engine::RectTransform> moving(&rect);
        tweeners_.push_back(engine::Tweens::Value(rect.AnchoredPosition().x, rest.x, EntranceSeconds,
                                                  [moving](float x)
                                                  {
                                                      if (auto* r = moving.Get())
                                                          r->SetAnchoredPosition(
                                                              {x, r->AnchoredPosition().y});
                                                  }));
    }
    else if (group)
        CanvasGroupExtensions::Show(*group);
    // A character with nothing to draw leaves its frame empty rather than show a bare panel.
    if (currentItems_.empty() && group)
    {
        CompleteTweens();
        CanvasGroupExtensions::Hide(*group);
    }
    isShowing_ = true;
}

void CharacterDisplay::Hide()
{
    engine::CanvasGroup* group = canvasGroup.Get();
    if (isShowing_)
    {
        CompleteTweens();
        if (group)
            CanvasGroupExtensions::Hide(*group, EntranceSeconds);
        isShowing_ = false;
        currentCharacter_ = nullptr;
        currentFlowchart_ = nullptr;
        currentItems_.clear();
        // With nothing to fade, the layers go at once.
        if (!group)
            Redraw();
    }
    else if (group && group->Alpha() > 0)
        CanvasGroupExtensions::Hide(*group);
}

void CharacterDisplay::Rebuild()
{
    currentItems_.clear();
    const VeskCharacter* character = currentCharacter_.Get();
    if (!character)
    {
        Redraw();
        return;
    }
    const verdel::Flowchart* flowchart = currentFlowchart_.Get();
    const std::vector<OutfitItemSet*>& sets = character->OutfitSets();
    currentItems_.assign(sets.size(), nullptr);
    // The expression sets to draw from follow what the set they depend on wears.
    const ExpressionSet* expression = nullptr;
    if (const OutfitItemSet* dependency = character->DependencySet())
        expression = character->ExpressionSetFor(character->DependencyTag(flowchart, *dependency));
    for (std::size_t i = 0; i < sets.size(); ++i)
    {
        const OutfitItemSet* set = sets[i];
        if (!set)
            continue;
        if (expression && expression->Set && character->IsExpressionSet(*set))
            set = expression->Set;
        const std::string variable = character->GetOutfitVariableName(*set);
        std::string tag;
        if (flowchart && flowchart->HasVariable(variable))
            tag = StoryVariables::Get<std::string>(*flowchart, variable);
        else if (!set->OutfitItems.empty() && set->OutfitItems.front())
            tag = set->OutfitItems.front()->Tag;
        currentItems_[i] = set->FindByTag(tag);
        // A set with no items has nothing to look for.
        if (!currentItems_[i] && !(tag.empty() && set->OutfitItems.empty()))
            SmartDebug::LogError("Couldn't find matching outfit item, tag: '" + tag + "'.");
    }
    Redraw();
}

void CharacterDisplay::UpdateOutfitItem(const OutfitItemSet& changedSet, OutfitItem* changedItem,
                                        verdel::Flowchart* flowchart)
{
    if (flowchart)
        currentFlowchart_ = flowchart;
    const VeskCharacter* character = currentCharacter_.Get();
    if (!character)
        return;
    const std::vector<OutfitItemSet*>& sets = character->OutfitSets();
    const OutfitItemSet* set = &changedSet;
    OutfitItem* item = changedItem;
    // At most two rounds: the set itself, then the expression layer when the set is the one it depends on.
    for (int round = 0; round < 2 && set; ++round)
    {
        for (std::size_t i = 0; i < sets.size() && i < currentItems_.size(); ++i)
            if (sets[i] && sets[i]->EntityTag() == set->EntityTag())
            {
                currentItems_[i] = item;
                break;
            }
        Redraw();
        if (character->DependencySet() == nullptr ||
            set->EntityTag() != character->DependencySet()->EntityTag() || !item)
            return;
        const ExpressionSet* expression = character->ExpressionSetFor(item->EntityTag());
        if (!expression || !expression->Set || expression->Set->OutfitItems.empty())
            return;
        item = expression->Set->OutfitItems.front();
        const auto layer = character->ExpressionLayer();
        set = layer ? sets[*layer] : nullptr;
    }
}

void CharacterDisplay::ReplaceLayer(std::size_t layer, OutfitItem* item)
{
    if (layer >= currentItems_.size())
        return;
    currentItems_[layer] = item;
    Redraw();
}

engine::RectTransform* CharacterDisplay::LayersParent()
{
    if (!imageComponent)
    {
        auto& layers = engine::GameObject::CreateWith<engine::RectTransform>("Layers", &Owner());
        auto& rect = static_cast<engine::RectTransform&>(layers.GetTransform());
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        imageComponent = &rect;
    }
    return imageComponent.Get();
}

void CharacterDisplay::Redraw()
{
    engine::RectTransform* parent = LayersParent();
    while (images_.size() < currentItems_.size())
    {
        auto& layer = engine::GameObject::CreateWith<engine::RectTransform>("Layer", &parent->Owner());
        auto& rect = static_cast<engine::RectTransform&>(layer.GetTransform());
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        auto& image = layer.AddComponent<engine::UiImage>();
        image.SetRaycastTarget(false);
        image.SetPreserveAspect(true);
        images_.emplace_back(&image);
    }
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (engine::UiImage* image = images_[i].Get())
        {
            OutfitItem* item = i < currentItems_.size() ? currentItems_[i] : nullptr;
            std::shared_ptr<engine::Sprite> sprite = item && item->DeferredSprite ? item->Sprite() : nullptr;
            image->Owner().SetActive(sprite != nullptr);
            if (sprite)
                image->SetSprite(std::move(sprite));
        }
    engine::Redraw::Request();
}

void CharacterDisplay::ZoomTo(const ZoomTarget& target, bool animate)
{
    engine::RectTransform* image = LayersParent();
    if (animate)
    {
        engine::Tweens::MoveLocal(*image, target.offset, ZoomSeconds);
        engine::Tweens::Scale(*image, target.scale, ZoomSeconds);
        return;
    }
    image->SetLocalPosition(target.offset);
    image->SetLocalScale(target.scale);
}

} // namespace quillmere
