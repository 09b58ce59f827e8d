/*
 * Lets world sprites be clicked and dragged with the pointer. Each Update walks the frame's
 * pointer events in order, turns the pixel into a world point through the main camera and tests it
 * against the object's colliders or sprite. What a press found is kept in a member between frames,
 * so a release can be matched to a press from an earlier Update.
 */
#include "engine/world/clickable_sprite.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "engine/world/sprite_renderer.h"

namespace engine
{

std::optional<glm::vec2> PointerToWorld(glm::vec2 pixel)
{
    Camera* camera = Camera::Main();
    if (!camera)
        return std::nullopt;
    return camera->ScreenToWorld(pixel, UiSystem::ScreenSize());
}

bool WorldPointHitsObject(const GameObject& object, glm::vec2 world)
{
    bool hasShape = false;
    for (Collider* collider : object.GetComponents<Collider>())
    {
        if (!collider->Enabled())
            continue;
        // Once an enabled collider is found, the sprite's quad no longer counts, even if the point
        // misses the collider. A collider smaller than the picture thus narrows the area that can
        // be hit.
        hasShape = true;
        if (collider->OverlapPoint(world))
            return true;
    }
    if (hasShape)
        return false;
    auto* renderer = object.GetComponent<SpriteRenderer>();
    return renderer && renderer->IsActiveAndEnabled() && renderer->Contains(world);
}

void ClickableSprite::SetClickEnabled(bool enabled)
{
    clickEnabled = enabled;
    if (!enabled)
        pressed_ = false;
}

void ClickableSprite::Update()
{
    for (const PointerEvent& event : Input::PointerEvents())
    {
        // Tested for each event, because an OnClicked handler may switch clicks off while events
        // of the same frame are still waiting.
        if (!clickEnabled)
            return;
        const auto world = PointerToWorld(event.position);
        const bool hit = world && WorldPointHitsObject(Owner(), *world);
        if (event.action == PointerAction::Down)
            pressed_ = hit;
        else if (event.action == PointerAction::Up)
        {
            const bool clicked = pressed_ && hit;
            // Cleared before raising, so the handler already finds the press finished.
            pressed_ = false;
            if (clicked)
                OnClicked.Raise();
        }
    }
}

void ClickableSprite::Describe(Type<ClickableSprite>& type)
{
    type.Base<Component>().Member("clickEnabled", &ClickableSprite::clickEnabled);
}

void DraggableSprite::SetDragEnabled(bool enabled)
{
    dragEnabled = enabled;
    if (!enabled)
        EndDrag();
}

void DraggableSprite::Update()
{
    for (const PointerEvent& event : Input::PointerEvents())
    {
        if (!dragEnabled)
            return;
        const auto world = PointerToWorld(event.position);
        if (!world)
            return;
        const glm::vec3 position = GetTransform().Position();
        if (event.action == PointerAction::Down && WorldPointHitsObject(Owner(), *world))
        {
            dragging_ = true;
            // An object at (3, 2) grabbed at (2.5, 2) stores (0.5, 0); with the pointer at (4, 4)
            // it is then placed at (4.5, 4), without jumping to centre itself on the pointer.
            grabOffset_ = glm::vec2(position) - *world;
            OnDragStarted.Raise();
        }
        else if (dragging_ && event.action != PointerAction::Down)
        {
            // The object keeps its own z, which takes part in the drawing order of sprites.
            GetTransform().SetPosition(glm::vec3(*world + grabOffset_, position.z));
            if (event.action == PointerAction::Up)
                EndDrag();
        }
    }
}

void DraggableSprite::OnDisable()
{
    EndDrag();
}

void DraggableSprite::EndDrag()
{
    // Callers need not know whether a drag is under way: without one, no event is raised.
    if (!dragging_)
        return;
    // Lowered before the event, so a handler that switches dragging off comes back here and
    // returns at once instead of raising again.
    dragging_ = false;
    OnDragEnded.Raise();
}

void DraggableSprite::Describe(Type<DraggableSprite>& type)
{
    type.Base<Component>().Member("dragEnabled", &DraggableSprite::dragEnabled);
}

} // namespace engine
