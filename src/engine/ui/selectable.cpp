/*
 * Boils interactability and the press, hover and focus flags down to one state and shows it on the
 * target graphic. Event handlers change a flag and call RefreshState, which calls Show and the
 * StateChanged hook if the state differs. Enabling starts again from Normal.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"

namespace engine
{

void Selectable::SetInteractable(bool interactable)
{
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    // A control that can no longer be used must not keep the focus.
    if (!interactable && EventSystem::Selected() == &Owner())
        EventSystem::SetSelected(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && CanvasGroup::GroupsAllowInteraction(Owner());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    target_ = graphic;
    RefreshState();
}

void Selectable::SetColours(const Colours& colours)
{
    colours_ = colours;
    // Shown directly, because RefreshState does nothing while the state stays the same.
    Show(state_);
}

void Selectable::SetSprites(const Sprites& sprites)
{
    sprites_ = sprites;
    Show(state_);
}

void Selectable::Select()
{
    if (IsInteractable())
        EventSystem::SetSelected(&Owner());
}

void Selectable::RefreshState()
{
    // The order of the tests is the priority: a control that is held, hovered and focused shows
    // Pressed.
    State state = State::Normal;
    if (!IsInteractable())
        state = State::Disabled;
    else if (pressed_)
        state = State::Pressed;
    else if (hovered_)
        state = State::Highlighted;
    else if (selected_)
        state = State::Selected;
    if (state == state_)
        return;
    state_ = state;
    Show(state);
    StateChanged(state);
}

void Selectable::Show(State state)
{
    Graphic* target = target_.Get();
    if (!target)
        return;
    if (transition_ == Transition::ColourTint)
    {
        // Indexed by State, so the order must match the enum.
        const glm::vec4 tints[] = {colours_.normal, colours_.highlighted, colours_.pressed, colours_.selected,
                                   colours_.disabled};
        target->SetTint(tints[static_cast<int>(state)]);
    }
    else if (transition_ == Transition::SpriteSwap)
        if (auto* image = dynamic_cast<UiImage*>(target))
        {
            // Also in State's order. Normal has no sprite of its own: its null entry clears the
            // override.
            const std::shared_ptr<const Sprite>* sprites[] = {
                nullptr, &sprites_.highlighted, &sprites_.pressed, &sprites_.selected, &sprites_.disabled};
            auto* swap = sprites[static_cast<int>(state)];
            image->SetOverrideSprite(swap ? *swap : nullptr);
        }
}

void Selectable::Awake()
{
    // A target set before Awake is kept.
    if (!target_)
        target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    state_ = State::Normal;
    // Needed even when the state stays Normal, since RefreshState would then return without
    // showing anything.
    Show(state_);
    RefreshState();
}

void Selectable::OnDisable()
{
    // Old input must not show up again when the component is next enabled.
    pressed_ = hovered_ = selected_ = false;
    if (Graphic* target = target_.Get())
        target->SetTint(glm::vec4(1.0f));
    state_ = State::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    hovered_ = true;
    RefreshState();
}
void Selectable::OnPointerExit(PointerEventData&)
{
    hovered_ = false;
    RefreshState();
}
void Selectable::OnPointerDown(PointerEventData&)
{
    // A press on a disabled control isn't remembered, so enabling it while the button is held
    // doesn't make it look pressed.
    pressed_ = IsInteractable();
    RefreshState();
}
void Selectable::OnPointerUp(PointerEventData&)
{
    pressed_ = false;
    RefreshState();
}
void Selectable::OnSelect()
{
    selected_ = true;
    RefreshState();
}
void Selectable::OnDeselect()
{
    selected_ = false;
    RefreshState();
}

} // namespace engine
