/*
 * Holds the switches of a group and answers, for an object, what the groups on it and above it add
 * up to. The answers are worked out on each query by walking up the parents, so nothing is cached
 * that could go stale. Changes that affect interaction are also pushed to the selectables below,
 * which refresh their state.
 */
#include "engine/ui/canvas_group.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"

#include <algorithm>

namespace engine
{

void CanvasGroup::SetAlpha(float alpha)
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_)
        return;
    alpha_ = alpha;
    // Opacity has no bearing on interaction, so a redraw is enough.
    Changed(false);
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (interactable == interactable_)
        return;
    interactable_ = interactable;
    Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks)
{
    // GroupsAllowRaycasts reads this switch afresh on each call, so nothing has to be told of the
    // change.
    blocksRaycasts_ = blocks;
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    if (ignore == ignoreParentGroups_)
        return;
    ignoreParentGroups_ = ignore;
    Changed(true);
}

void CanvasGroup::OnEnable()
{
    Changed(true);
}
void CanvasGroup::OnDisable()
{
    Changed(true);
}

void CanvasGroup::Changed(bool interaction)
{
    Redraw::Request();
    if (interaction && IsAlive() && Owner().ActiveInHierarchy())
        for (Selectable* selectable : Owner().GetComponentsInChildren<Selectable>())
            selectable->RefreshState();
}

namespace
{
// Visits the enabled groups from the object upwards until `visit` returns false or a group ignores
// its parents.
template <class F>
void WalkGroups(const GameObject& object, F&& visit)
{
    for (const GameObject* at = &object; at; at = at->Parent())
    {
        bool stop = false;
        for (auto* group : at->GetComponents<CanvasGroup>())
        {
            if (!group->IsActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // The walk ends only after this object's other groups have been visited too: ignoring
            // parents does not cut off groups on the same object.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
            return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1;
    WalkGroups(object,
               [&](CanvasGroup& group)
               {
                   // A group at 0.5 inside another at 0.5 gives 0.25.
                   alpha *= group.Alpha();
                   return true;
               });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object,
               [&](CanvasGroup& group)
               {
                   // Returning the switch itself ends the walk at the first group that is off, so
                   // a later one cannot overwrite the false.
                   allowed = group.Interactable();
                   return allowed;
               });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object,
               [&](CanvasGroup& group)
               {
                   allowed = group.BlocksRaycasts();
                   return allowed;
               });
    return allowed;
}

} // namespace engine
