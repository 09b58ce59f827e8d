#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec4.hpp>
#include <memory>

namespace engine
{

class Graphic;
class UiImage;
struct Sprite;

// The base of everything that can be pressed. It shows its state on a target graphic by a tint or by a sprite
// swap: pressed while held, highlighted while the pointer is over it, selected while it has the focus, and
// disabled when not interactable (itself or through a canvas group above).
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler
{
public:
    enum class State
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };
    enum class Transition
    {
        None,
        ColourTint,
        SpriteSwap
    };
    struct Colours
    {
        glm::vec4 normal{1.0f};
        glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 selected{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct Sprites
    {
        std::shared_ptr<const Sprite> highlighted, pressed, selected, disabled;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself and through every canvas group above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    void SetTransition(Transition transition) { transition_ = transition; }
    void SetColours(const Colours& colours);
    void SetSprites(const Sprites& sprites);

    State CurrentState() const { return state_; }
    bool IsPressed() const { return pressed_; }
    void Select();
    // Works out the state again (after a change of interactability above).
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void StateChanged(State state) {}

private:
    void Show(State state);

    Handle<Graphic> target_;
    Transition transition_ = Transition::ColourTint;
    Colours colours_;
    Sprites sprites_;
    State state_ = State::Normal;
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false, selected_ = false;
};

} // namespace engine
