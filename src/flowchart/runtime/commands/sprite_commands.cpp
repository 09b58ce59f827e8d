/*
 * Shows, fades and reorders sprites, swaps their pictures and sets the mouse pointer. Most
 * commands find their renderer through RendererOf and do nothing to an object that yields none,
 * but still call Continue so that the block does not stall. Show and fade first move literals of
 * the earlier form into their present fields in OnEnable, which has to happen before OnEnter reads
 * them. Only a fade can hold the block, by leaving Continue to a routine that watches its tween.
 */
#include "flowchart/runtime/commands/sprite_commands.h"

#include "engine/render/cursor.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/world/sprite_renderer.h"

namespace verdel
{
namespace
{
// Gives null both for a missing object and for one without a renderer, so callers need a single
// test.
engine::SpriteRenderer* RendererOf(const GameObjectData& object)
{
    engine::GameObject* owner = object.Value();
    return owner ? owner->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Reads the whole colour back first, so that the tint survives and only alpha changes.
void SetAlpha(engine::SpriteRenderer& renderer, float alpha)
{
    engine::Colour colour = renderer.GetColour();
    colour.a = alpha;
    renderer.SetColour(colour);
}

// Looks at the tween once a frame. The command is held by handle and tested after the wait,
// because it may be destroyed while the fade is still running.
engine::Routine ContinueAfter(engine::Handle<Command> command, engine::Tween tween)
{
    while (tween.IsActive())
        co_await engine::NextFrame{};
    if (command)
        command->Continue();
}
} // namespace

void ShowSprite::OnEnable()
{
    // Only true can be told from an unset literal, so only true moves over. Clearing it keeps a
    // later enable from overwriting `_visible` again.
    if (visibleOLD)
    {
        _visible.val = true;
        visibleOLD = false;
    }
}

void FadeSprite::OnEnable()
{
    // With durationOLD at 2, the duration becomes 2 and the colour is copied along with it; the
    // reset to 0 then makes the next enable leave both alone.
    if (durationOLD > 0)
    {
        _duration.val = durationOLD;
        _targetColor.val = targetColorOLD;
        durationOLD = 0;
    }
}

void ShowSprite::OnEnter()
{
    if (engine::SpriteRenderer* renderer = RendererOf(spriteRenderer))
    {
        // Alpha becomes fully 1 or 0; a renderer at 0.5 that is shown ends at 1, not at its former
        // value.
        const float alpha = _visible.Value() ? 1.f : 0.f;
        if (affectChildren)
            for (engine::SpriteRenderer* each :
                 renderer->Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
                SetAlpha(*each, alpha);
        else
            SetAlpha(*renderer, alpha);
    }
    Continue();
}

void FadeSprite::OnEnter()
{
    engine::SpriteRenderer* renderer = RendererOf(spriteRenderer);
    if (!renderer)
    {
        Continue();
        return;
    }
    // The tween's functions capture this handle instead of the raw pointer, since the renderer may
    // go away in mid-fade. The getter then gives zero and the setter does nothing.
    engine::Handle<engine::SpriteRenderer> live(renderer);
    engine::Tween tween = engine::Tweens::To<glm::vec4>(
        engine::Handle<engine::Object>(renderer), [live] { return live ? live->GetColour() : glm::vec4(0); },
        [live](glm::vec4 colour)
        {
            if (live)
                live->SetColour(colour);
        },
        _targetColor.Value().rgba, std::max(0.f, _duration.Value()));
    // Without waiting, the block moves on at once while the tween is still under way.
    if (waitUntilFinished)
        StartRoutine(ContinueAfter(engine::Handle<Command>(this), tween));
    else
        Continue();
}

void SetSprite::OnEnter()
{
    for (const GameObjectData& each : spriteRenderers)
        if (engine::SpriteRenderer* renderer = RendererOf(each))
            renderer->SetSprite(sprite);
    Continue();
}

void SetSpriteOrder::OnEnter()
{
    for (const GameObjectData& each : targetSprites)
        if (engine::SpriteRenderer* renderer = RendererOf(each))
            renderer->SetSortingOrder(orderInLayer.Value());
    Continue();
}

void SetSortingLayer::OnEnter()
{
    // The object needs no renderer of its own here; those beneath it are still reached.
    if (engine::GameObject* owner = targetObject.Value())
        for (engine::SpriteRenderer* each : owner->GetComponentsInChildren<engine::SpriteRenderer>(true))
            each->SetSortingLayerName(sortingLayer);
    Continue();
}

void SetMouseCursor::OnEnter()
{
    // The conversion to whole pixels drops the fraction, so a hot spot of 3.7 becomes 3.
    engine::Cursor::Set(cursorTexture ? cursorTexture->texture : nullptr, glm::ivec2(hotSpot));
    Continue();
}

void ShowSprite::Describe(engine::Type<ShowSprite>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Show Sprite")
        .Member("spriteRenderer", &ShowSprite::spriteRenderer)
        .Member("_visible", &ShowSprite::_visible)
        .Member("affectChildren", &ShowSprite::affectChildren)
        .Member("visibleOLD", &ShowSprite::visibleOLD);
}
void FadeSprite::Describe(engine::Type<FadeSprite>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Fade Sprite")
        .Member("spriteRenderer", &FadeSprite::spriteRenderer)
        .Member("_duration", &FadeSprite::_duration)
        .Member("_targetColor", &FadeSprite::_targetColor)
        .Member("waitUntilFinished", &FadeSprite::waitUntilFinished)
        .Member("durationOLD", &FadeSprite::durationOLD)
        .Member("targetColorOLD", &FadeSprite::targetColorOLD);
}
void SetSprite::Describe(engine::Type<SetSprite>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Sprite")
        .Member("spriteRenderers", &SetSprite::spriteRenderers)
        .Member("sprite", &SetSprite::sprite);
}
void SetSpriteOrder::Describe(engine::Type<SetSpriteOrder>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Sprite Order")
        .Member("targetSprites", &SetSpriteOrder::targetSprites)
        .Member("orderInLayer", &SetSpriteOrder::orderInLayer);
}
void SetSortingLayer::Describe(engine::Type<SetSortingLayer>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Sorting Layer")
        .Member("targetObject", &SetSortingLayer::targetObject)
        .Member("sortingLayer", &SetSortingLayer::sortingLayer);
}
void SetMouseCursor::Describe(engine::Type<SetMouseCursor>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Mouse Cursor")
        .Member("cursorTexture", &SetMouseCursor::cursorTexture)
        .Member("hotSpot", &SetMouseCursor::hotSpot);
}

} // namespace verdel
