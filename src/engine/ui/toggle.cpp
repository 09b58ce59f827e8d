/*
 * Switches toggles and keeps their groups consistent. A change of value goes through Toggle::Set,
 * which stores it, has the group switch the others off through that same method, updates the mark
 * and raises the event last. Groups and toggles refer to each other by handles, which are checked
 * before use.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine
{

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (auto& handle : toggles_)
        if (Toggle* toggle = handle.Get(); toggle && toggle->IsOn())
            on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    // Set refuses to switch off the last toggle of a strict group, so the permission is lifted for
    // the loop and then put back.
    bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (auto& handle : toggles_)
        if (Toggle* toggle = handle.Get())
            toggle->SetIsOn(false);
    allowSwitchOff_ = allow;
}

void ToggleGroup::Add(Toggle& toggle)
{
    for (auto& handle : toggles_)
        if (handle.Get() == &toggle)
            return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle)
{
    std::erase_if(toggles_, [&](auto& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (auto& handle : toggles_)
        if (Toggle* other = handle.Get(); other && other != &toggle)
            other->SetIsOn(false);
}

void Toggle::SetMark(Graphic* mark)
{
    mark_ = mark;
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = group_.Get())
        old->Remove(*this);
    group_ = group;
    if (group)
    {
        group->Add(*this);
        // A toggle that joins while on wins over the one already on.
        if (on_)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool notify)
{
    if (on == on_)
        return;
    ToggleGroup* group = group_.Get();
    // The last toggle of a group that must keep one on stays on.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggles().size() <= 1)
        return;
    // Stored before the group is told: with A on and B switching on, two count as active, so A's
    // own switch-off passes the test above.
    on_ = on;
    if (on && group)
        group->NotifyToggleOn(*this);
    ShowMark();
    if (notify)
        OnValueChanged.Raise(on_);
}

void Toggle::ShowMark()
{
    if (Graphic* mark = mark_.Get())
        mark->SetEnabled(on_);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!on_);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = group_.Get())
        group->Remove(*this);
}

} // namespace engine
