/*
 * Raises OnClick on a click only while active, enabled and interactable.
 */
#include "engine/ui/button.h"

namespace engine
{

void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        OnClick.Raise();
}

} // namespace engine
