/*
 * Switches colliders and the click and drag response of sprites from within a flowchart. Each
 * command takes its new state from activeState, applies it to the targets that still exist and
 * continues even when there are none.
 */
#include "flowchart/runtime/commands/world_commands.h"

#include "engine/scene/game_object.h"
#include "engine/world/clickable_sprite.h"
#include "engine/world/collider.h"

namespace verdel
{

void SetCollider::OnEnter()
{
    // Works on a copy: adding the tagged objects to targetObjects itself would make the member
    // grow with each run.
    std::vector<engine::GameObject*> objects = targetObjects;
    if (!targetTag.empty())
        for (engine::GameObject* tagged : engine::GameObject::FindGameObjectsWithTag(targetTag))
            objects.push_back(tagged);
    // An object that is both listed and tagged is visited twice, which does no harm because the
    // same state is set again. Null and destroyed entries are passed over.
    for (engine::GameObject* object : objects)
        if (object && !object->IsDestroyed())
            for (engine::Collider* collider : object->GetComponents<engine::Collider>())
                collider->SetEnabled(activeState.Value());
    Continue();
}

void SetClickable2D::OnEnter()
{
    // A missing or destroyed sprite is skipped without stopping the flowchart.
    if (targetClickable2D && targetClickable2D->IsAlive())
        targetClickable2D->SetClickEnabled(activeState.Value());
    Continue();
}

void SetDraggable2D::OnEnter()
{
    if (targetDraggable2D && targetDraggable2D->IsAlive())
        targetDraggable2D->SetDragEnabled(activeState.Value());
    Continue();
}

void SetCollider::Describe(engine::Type<SetCollider>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Collider")
        .Member("targetObjects", &SetCollider::targetObjects)
        .Member("targetTag", &SetCollider::targetTag)
        .Member("activeState", &SetCollider::activeState);
}
void SetClickable2D::Describe(engine::Type<SetClickable2D>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Clickable 2D")
        .Member("targetClickable2D", &SetClickable2D::targetClickable2D)
        .Member("activeState", &SetClickable2D::activeState);
}
void SetDraggable2D::Describe(engine::Type<SetDraggable2D>& type)
{
    type.Base<Command>()
        .Info("Sprite", "Set Draggable 2D")
        .Member("targetDraggable2D", &SetDraggable2D::targetDraggable2D)
        .Member("activeState", &SetDraggable2D::activeState);
}

} // namespace verdel
