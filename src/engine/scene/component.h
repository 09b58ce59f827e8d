#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class Transform;
class Scene;

// Behaviour attached to a GameObject. The lifecycle calls, in order: Awake (once, when its object is first
// active), OnEnable (each time it becomes active and enabled), Start (once, before its first Update),
// Update and LateUpdate (each frame while active and enabled), OnDisable, OnDestroy (once).
// OnApplicationPause and OnApplicationQuit reach every active and enabled component.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    Scene* OwnerScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it goes on each frame while this component's object
    // stays active, and ends when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these leaves their frame lists after its first frame, so that idle
    // components cost nothing per frame. An override must not call them.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // What the UI's drawing and hit tests look for on every object, told without a cast per component.
    enum class UiRole : std::uint8_t
    {
        None,
        Graphic,
        CanvasGroup,
        RectMask
    };
    UiRole GetUiRole() const { return uiRole_; }

protected:
    // Set once by the UI classes' constructors.
    void SetUiRole(UiRole role) { uiRole_ = role; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend struct SceneListSlots;
    void Attach(GameObject& owner) { owner_ = &owner; }
    void ActivateIfReady();
    void Deactivate();
    void DestroyNow();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // between OnEnable and OnDisable
    bool started_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    // Places in the scene manager's lists, -1 when not in one.
    int liveSlot_ = -1;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    bool destroyed_ = false;
    bool isTransform_ = false;
    UiRole uiRole_ = UiRole::None;
};

} // namespace engine

// GameObject completes the component templates above.
#include "engine/scene/game_object.h"
