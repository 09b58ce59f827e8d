#include "playback/dialog/character_display.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/redraw.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/flowchart.h"

namespace quillmere
{
namespace
{
constexpr float EntranceSeconds = 0.4f;
constexpr float EntranceSlide = 50;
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

void CharacterDisplay::Show(verdel::Flowchart* flowchart, verdel::Character* character, bool facingRight,
                            bool mayAnimate)
{
    CompleteTweens();
    if (!hasRest_)
    {
        restingScale_ = GetTransform().LocalScale();
        hasRest_ = true;
    }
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
    if (layers_.empty() && group)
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
        layers_.clear();
    }
    else if (group && group->Alpha() > 0)
        CanvasGroupExtensions::Hide(*group);
}

void CharacterDisplay::Rebuild()
{
    layers_.clear();
    if (auto* dressed = dynamic_cast<const DressedCharacter*>(currentCharacter_.Get()))
        layers_ = dressed->OutfitLayers(currentFlowchart_.Get());
    Redraw();
}

void CharacterDisplay::Redraw()
{
    engine::RectTransform* parent = imageComponent.Get();
    if (!parent)
        return;
    while (images_.size() < layers_.size())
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
            const bool shown = i < layers_.size() && layers_[i];
            image->Owner().SetActive(shown);
            if (shown)
                image->SetSprite(layers_[i]);
        }
    engine::Redraw::Request();
}

void CharacterDisplay::ZoomTo(const ZoomTarget& target, bool animate)
{
    engine::RectTransform* image = imageComponent.Get();
    if (!image)
        return;
    if (animate)
    {
        engine::Tweens::MoveLocal(*image, target.offset, 1);
        engine::Tweens::Scale(*image, target.scale, 1);
        return;
    }
    image->SetLocalPosition(target.offset);
    image->SetLocalScale(target.scale);
}

} // namespace quillmere
