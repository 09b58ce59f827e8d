#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

#include <vector>

namespace engine
{

class Toggle;

// Keeps at most one of its toggles on; with switch-off not allowed, one stays on.
class ToggleGroup : public Component
{
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // A toggle of the group was switched on: the others go off.
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

// A switch flipped by a tap. Its mark graphic shows while on.
class Toggle : public Selectable, public PointerClickHandler
{
public:
    bool IsOn() const { return on_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetMark(Graphic* mark);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& event) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool on_ = false;
    Handle<Graphic> mark_;
    Handle<ToggleGroup> group_;
};

} // namespace engine
