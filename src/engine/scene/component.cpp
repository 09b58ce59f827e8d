/*
 * Moves a component through its lifecycle as its object's activity, its own switch or its
 * destruction demand. GameObject calls ActivateIfReady and Deactivate when activity changes in the
 * hierarchy, while SetEnabled switches a single component. The flag live_ pairs OnEnable with
 * OnDisable and Register with Unregister, so repeated calls do nothing.
 */
#include "engine/scene/component.h"

#include "engine/routine/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace engine
{

Component::~Component()
{
    Scheduler::StopOwnedBy(this);
}

Transform& Component::GetTransform() const
{
    return owner_->GetTransform();
}
Scene* Component::OwnerScene() const
{
    return owner_->GetScene();
}

bool Component::IsActiveAndEnabled() const
{
    return live_;
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled || destroyed_)
        return;
    enabled_ = enabled;
    if (enabled)
        ActivateIfReady();
    else if (live_)
    {
        // Disabling leaves the component's routines running; Deactivate is what stops them.
        live_ = false;
        SceneManager::Unregister(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!live_ && !(owner_ && owner_->ActiveInHierarchy()))
        return {}; // an inactive object runs no routines
    return Scheduler::Start(std::move(routine), this);
}

void Component::StopAllRoutines()
{
    Scheduler::StopOwnedBy(this);
}

void Component::ActivateIfReady()
{
    if (destroyed_ || !owner_ || !owner_->ActiveInHierarchy())
        return;
    if (!awoken_)
    {
        awoken_ = true;
        Awake();
        // Awake may have destroyed this component or deactivated its object, and then OnEnable
        // must not follow.
        if (destroyed_ || !owner_->ActiveInHierarchy())
            return;
    }
    if (enabled_ && !live_)
    {
        live_ = true;
        SceneManager::Register(*this);
        if (!started_)
            SceneManager::QueueStart(*this);
        OnEnable();
    }
}

void Component::Deactivate()
{
    // Comes before the live_ test because a disabled component on an active object can still have
    // routines.
    Scheduler::StopOwnedBy(this);
    if (!live_)
        return;
    live_ = false;
    SceneManager::Unregister(*this);
    OnDisable();
}

void Component::DestroyNow()
{
    if (destroyed_)
        return;
    Deactivate();
    // Set before OnDestroy, so a nested destroy call from there returns at once.
    destroyed_ = true;
    if (awoken_)
        OnDestroy();
    // When only the component is destroyed, its object stays active and OnDisable or OnDestroy can
    // still start a routine, so a second stop is needed.
    Scheduler::StopOwnedBy(this);
    MarkDestroyed();
}

} // namespace engine
