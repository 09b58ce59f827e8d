#pragma once

#include "engine/scene/component.h"

namespace engine
{

// A group of UI elements shown, faded and made to take or let through taps as one. Groups nest: opacities
// multiply and a switch that is off below an object wins, unless a group ignores those above it.
class CanvasGroup : public Component
{
public:
    CanvasGroup() { SetUiRole(UiRole::CanvasGroup); }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    void OnEnable() override;
    void OnDisable() override;

    // The combined state of the groups on and above `object`.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);
    static bool GroupsAllowRaycasts(const GameObject& object);

private:
    void Changed(bool interaction);

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
