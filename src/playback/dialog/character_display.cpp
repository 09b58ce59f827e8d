/*
 * Draws a character as outfit layers flattened into one texture, and fades, slides and scales the
 * frame around it. Show, UpdateOutfitItem and ReplaceLayer only change currentItems_ and raise a
 * flag through Redraw; LateUpdate then composes once, however many changes came before it.
 * drawnItems_ records what the texture holds, so that an unchanged set of layers is not drawn
 * again. Hide empties the items at once, but the texture stays until the canvas group has faded,
 * when LateUpdate drops it.
 */
#include "playback/dialog/character_display.h"

#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/redraw.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/controller/story_variables.h"

#include <algorithm>
#include <cmath>

namespace quillmere
{
namespace
{
constexpr float EntranceSeconds = 0.4f;
// How far to the side of its resting place a new character starts, in anchored-position units.
constexpr float EntranceSlide = 50;
constexpr float ZoomSeconds = 1;
} // namespace

CharacterDisplay::CharacterDisplay() = default;
CharacterDisplay::~CharacterDisplay() = default;

// Records the scale that entrances grow to. Show calls this as well, in case it runs first, and
// hasRest_ keeps a later call from taking a scale that a tween has changed.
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
    // Has to come before the resting position is read below: an entrance still sliding would
    // otherwise make its halfway point the new resting place.
    CompleteTweens();
    Start();
    // Compared before currentCharacter_ is replaced; showing the same character again plays no
    // entrance.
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
            // Hidden at once so that the fade starts from nothing, even when the previous
            // character was in full view.
            CanvasGroupExtensions::Hide(*group);
            tweeners_.push_back(CanvasGroupExtensions::Show(*group, EntranceSeconds));
        }
        rect.SetLocalScale(restingScale_ * 0.95f);
        tweeners_.push_back(engine::Tweens::Scale(rect, restingScale_, EntranceSeconds));
        const glm::vec2 rest = rect.AnchoredPosition();
        // With a resting x of 200, a character facing right starts at 150 and one facing left at
        // 250, so both move the way they face.
        rect.SetAnchoredPosition({rest.x + (facingRight ? -EntranceSlide : EntranceSlide), rest.y});
        // The tween may run after the rect is gone, so the callback goes through a handle. It
        // writes only x and keeps the current y.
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
        // The entrance tweens queued above would bring the frame back into view, so they are
        // finished before it is hidden. The list is empty only without a character or without
        // outfit sets; an item that was not found leaves a null slot.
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
        // With a canvas group no redraw is asked for here, so the old picture stays on screen
        // while it fades.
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
    // One slot for each outfit set, null where nothing is found, so that an index means the same
    // layer here and in OutfitSets. UpdateOutfitItem and ReplaceLayer rely on this.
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
        // Only the source of the items is swapped; slot i, and with it the drawing order, stays.
        // The variable name and the default below then come from the swapped set.
        if (expression && expression->Set && character->IsExpressionSet(*set))
            set = expression->Set;
        const std::string variable = character->GetOutfitVariableName(*set);
        std::string tag;
        // An existing story variable wins, even when its value is blank; without one, the first
        // item of the set is the default.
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

// Changes one layer and leaves the others as they are. When the changed set is the one expressions
// depend on, a second round also replaces the expression layer; in other cases it returns after
// the first.
void CharacterDisplay::UpdateOutfitItem(const OutfitItemSet& changedSet, OutfitItem* changedItem,
                                        verdel::Flowchart* flowchart)
{
    // A null flowchart keeps the one given earlier.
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
        // Sets are matched by entity tag, not by address, and the second bound keeps the index
        // inside a slot list shorter than the sets.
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
        // The item worn on the expression layer may belong to the previous expression set, so the
        // layer starts over with the first item of the new one.
        item = expression->Set->OutfitItems.front();
        const auto layer = character->ExpressionLayer();
        // The slot's own set is used, not expression->Set, because the next round looks for the
        // slot by the tag of a set in `sets`.
        set = layer ? sets[*layer] : nullptr;
    }
}

void CharacterDisplay::ReplaceLayer(std::size_t layer, OutfitItem* item)
{
    // This also covers a display with no character, whose list is empty.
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
        // Anchors at opposite corners with no size delta make the rect fill its parent, whatever
        // its size.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        imageComponent = &rect;
    }
    return imageComponent.Get();
}

// Created on first use, beneath the layers object, so that ZoomTo moves and scales the picture by
// way of its parent. It stays inactive until Compose has a texture for it.
engine::RawImage& CharacterDisplay::Picture()
{
    if (engine::RawImage* picture = picture_.Get())
        return *picture;
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Picture", &LayersParent()->Owner());
    auto& rect = static_cast<engine::RectTransform&>(object.GetTransform());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& picture = object.AddComponent<engine::RawImage>();
    // Kept out of hit tests so that the picture does not take the reader's taps.
    picture.SetRaycastTarget(false);
    object.SetActive(false);
    picture_ = &picture;
    return picture;
}

void CharacterDisplay::Redraw()
{
    redrawAsked_ = true;
    engine::Redraw::Request();
}

void CharacterDisplay::LateUpdate()
{
    if (redrawAsked_)
        Compose();
    // Once faded out, the texture goes with the character.
    const engine::CanvasGroup* group = canvasGroup.Get();
    if (!isShowing_ && texture_ && (!group || group->Alpha() <= 0))
    {
        texture_.reset();
        drawnItems_.clear();
        Picture().Owner().SetActive(false);
    }
    // The picture keeps the texture's shape inside its parent.
    if (engine::RawImage* picture = picture_.Get(); picture && texture_)
    {
        // A 1080 x 1920 texture in a 540 x 1200 parent gets the smaller of 0.5 and 0.625, so it is
        // fitted to 540 x 960. The picture's anchors stretch with the parent, so the size delta is
        // the difference, 0 and -240. A parent without a size yet is left for a later frame.
        const glm::vec2 room = LayersParent()->Rect().size;
        const glm::vec2 shape = texture_->Size();
        const float scale = std::min(room.x / shape.x, room.y / shape.y);
        const glm::vec2 fitted = shape * scale;
        auto& rect = picture->Rect();
        if (room.x > 0 && room.y > 0 && rect.SizeDelta() != fitted - room)
            rect.SetSizeDelta(fitted - room);
    }
}

void CharacterDisplay::Compose()
{
    // Lowered before the early returns, so that no path leaves the request standing and composes
    // again each frame.
    redrawAsked_ = false;
    if (texture_ && currentItems_ == drawnItems_)
        return;
    engine::RawImage& picture = Picture();
    // Empty slots and items without a usable picture are left out. The order of the sets is kept,
    // so later sets are drawn over earlier ones.
    std::vector<std::shared_ptr<engine::Sprite>> layers;
    for (OutfitItem* item : currentItems_)
        if (item && item->DeferredSprite)
            if (auto sprite = item->Sprite(); sprite && sprite->texture)
                layers.push_back(std::move(sprite));
    if (layers.empty())
    {
        // Hidden, what was drawn stays for the fade; shown, there is nothing to draw.
        if (isShowing_)
        {
            texture_.reset();
            picture.Owner().SetActive(false);
            drawnItems_ = currentItems_;
        }
        return;
    }
    // The layers share one frame, 1080 x 1920 in a story's pictures; pictures of another shape keep theirs.
    const glm::vec2 frame = layers.front()->texture->Size();
    // The smaller ratio keeps the whole frame within both limits and preserves its shape. The
    // floor of 1 below stops a very thin picture from rounding to a size of zero.
    const float fit = std::min(TextureWidth / frame.x, TextureHeight / frame.y);
    const glm::ivec2 size{std::max(1, int(std::lround(frame.x * fit))),
                          std::max(1, int(std::lround(frame.y * fit)))};
    if (!texture_ || texture_->Size() != size)
        texture_ = engine::RenderTarget::Create(size);
    // drawnItems_ is left alone, and without a texture the next Redraw leads to another attempt.
    if (!texture_)
        return;
    // The target is reused when the size is unchanged, so the previous layers must be wiped first
    // or they would show through transparent parts.
    texture_->Clear();
    for (const auto& layer : layers)
        texture_->Blit(*layer->texture);
    picture.SetTexture(texture_->ColourTexture());
    picture.Owner().SetActive(!layers.empty());
    drawnItems_ = currentItems_;
    // The layers live on in the texture: their pictures are let go until a change needs them again.
    layers.clear();
    // The shared pointers in `layers` had to be dropped first, or they would keep the sprites
    // alive past Release.
    for (OutfitItem* item : currentItems_)
        if (item && item->DeferredSprite)
            item->DeferredSprite->Release();
    engine::Redraw::Request();
}

// Works on the layers object and not on the display's own rect, so a zoom does not interfere with
// the entrance's slide and scale. Its tweens are not added to tweeners_, so CompleteTweens does
// not cut them short.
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
