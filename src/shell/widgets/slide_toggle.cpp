/*
 * Builds a sliding switch and moves it between two looks, both derived from isActive_. A tap runs
 * Toggle, which goes through SetIsActive to the Transition routine and then raises an event.
 * ShowState cancels the running tweens and applies sprites and colours; without animation it also
 * places the handle and captions, which Transition otherwise tweens. OnEnable takes the unanimated
 * way, so a state set while hidden shows at once.
 */
#include "shell/widgets/slide_toggle.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
// Both callbacks hold a handle and check it, so a caption destroyed during the fade is left alone.
// The getter reads the current alpha instead of assuming a start of 0 or 1.
engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float seconds)
{
    engine::Handle<engine::CanvasGroup> handle(&group);
    return engine::Tweens::To<float>(
        engine::Handle<engine::Object>(&group), [handle] { return handle ? handle->Alpha() : 0.0f; },
        [handle](float value)
        {
            if (handle)
                handle->SetAlpha(value);
        },
        to, seconds);
}
} // namespace

SlideToggle& SlideToggle::Create(engine::RectTransform& parent, const std::string& inactiveKey,
                                 const std::string& activeKey)
{
    const auto& theme = widgets::CurrentTheme();
    auto& root = widgets::NewRect("SlideToggle", parent);
    root.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root.SetSizeDelta({264, 120});
    auto& track = root.Owner().AddComponent<engine::UiImage>();
    track.SetSprite(theme.Pill());
    track.SetType(engine::UiImage::Type::Sliced);
    auto& button = root.Owner().AddComponent<engine::Button>();
    button.SetTargetGraphic(&track);

    // Here anchor holds the left and right ends of a horizontal range, not a point: {0.5, 1} fills
    // the right half of the track at full height. Each caption lies in the half that the handle
    // leaves free in its state.
    auto caption = [&](const std::string& name, const std::string& key, glm::vec2 anchor,
                       glm::vec4 colour) -> engine::CanvasGroup&
    {
        auto& rect = widgets::NewRect(name, root);
        rect.SetAnchors({anchor.x, 0}, {anchor.y, 1});
        auto& label = widgets::MakeLabel(rect, key,
                                         {.size = theme.type.caption,
                                          .colour = colour,
                                          .alignment = engine::Alignment::MiddleCentre,
                                          .readingEdge = false});
        // The caption takes no pointer hits, which leaves taps to the track and its button.
        label.SetRaycastTarget(false);
        label.Owner().GetComponent<engine::RectTransform>()->Stretch();
        return rect.Owner().AddComponent<engine::CanvasGroup>();
    };
    auto& off = caption("InactiveText", inactiveKey, {0.5f, 1}, theme.colours.text);
    auto& on = caption("ActiveText", activeKey, {0, 0.5f}, theme.colours.onAccent);

    auto& handle = widgets::NewRect("Handle", root);
    handle.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    handle.SetSizeDelta({96, 96});
    auto& knob = handle.Owner().AddComponent<engine::UiImage>();
    knob.SetSprite(theme.Rounded(48));
    knob.SetRaycastTarget(false);

    auto& toggle = root.Owner().AddComponent<SlideToggle>();
    toggle.inactiveTextCanvasGroup = off;
    toggle.activeTextCanvasGroup = on;
    toggle.backgroundImage = track;
    toggle.handleImage = knob;
    toggle.handleTransform = handle;
    // The 96-unit handle at 72 covers 24 to 120 of the 132 units in each half of the track,
    // leaving 12 at the end, the same gap as above and below it.
    toggle.inactivePosition = {-72, 0};
    toggle.activePosition = {72, 0};
    // One white shape tinted per state: the track's colour tells the state.
    toggle.inactiveBackground = toggle.activeBackground = theme.Pill();
    toggle.inactiveHandle = toggle.activeHandle = theme.Rounded(48);
    // The subscription holds a handle and not a reference, so a tap after the toggle is gone does
    // nothing.
    engine::Handle<SlideToggle> self(&toggle);
    auto& bindings = root.Owner().AddComponent<widgets::TapBindings>();
    bindings.Keep(button.OnClick.Subscribe(
        [self]
        {
            if (self)
                self->Toggle();
        }));
    // The handles were filled in after the component was added, so a ShowState before that found
    // them empty; this call gives the finished switch its off look.
    toggle.ShowState(false);
    return toggle;
}

void SlideToggle::OnEnable()
{
    ShowState(false);
}

void SlideToggle::SetIsActive(bool active)
{
    // Stored before the check, so a hidden or disabled switch keeps the new state for OnEnable to
    // show. No event is raised here; only Toggle does that.
    isActive_ = active;
    if (Owner().ActiveInHierarchy() && Enabled())
        StartRoutine(Transition());
}

void SlideToggle::Toggle()
{
    SetIsActive(!isActive_);
    // The event comes as soon as the state has changed and does not wait for the animation to end.
    if (isActive_)
        ToggledOn.Raise();
    else
        ToggledOff.Raise();
}

void SlideToggle::ShowState(bool animate)
{
    // Old tweens go first, or they would keep writing to the handle and captions after the new
    // state has set them.
    for (auto& tween : tweens_)
        tween.Cancel();
    tweens_.clear();
    const auto& theme = widgets::CurrentTheme();
    if (auto* image = backgroundImage.Get())
    {
        image->SetSprite(isActive_ ? activeBackground : inactiveBackground);
        image->SetColour(isActive_ ? theme.colours.accent : theme.colours.raisedHigh);
    }
    if (auto* image = handleImage.Get())
    {
        image->SetSprite(isActive_ ? activeHandle : inactiveHandle);
        image->SetColour(isActive_ ? theme.colours.onAccent : theme.colours.text);
    }
    // With animation the captions and handle keep their present values, which are where the tweens
    // of Transition begin.
    if (animate)
        return;
    auto* shown = (isActive_ ? activeTextCanvasGroup : inactiveTextCanvasGroup).Get();
    auto* other = (isActive_ ? inactiveTextCanvasGroup : activeTextCanvasGroup).Get();
    if (shown)
        shown->SetAlpha(1);
    if (other)
        other->SetAlpha(0);
    if (auto* rect = handleTransform.Get())
        rect->SetAnchoredPosition(isActive_ ? activePosition : inactivePosition);
}

engine::Routine SlideToggle::Transition()
{
    ShowState(true);
    auto* shown = (isActive_ ? activeTextCanvasGroup : inactiveTextCanvasGroup).Get();
    auto* other = (isActive_ ? inactiveTextCanvasGroup : activeTextCanvasGroup).Get();
    // The old caption fades out in the first 0.1 seconds and the new one fades in during the next
    // 0.1, so the two fades follow each other while the handle slides for the whole 0.2. OutCirc
    // starts the slide fast and slows it towards its end.
    if (other)
        tweens_.push_back(FadeGroup(*other, 0, 0.1f));
    if (auto* rect = handleTransform.Get())
    {
        engine::Handle<engine::RectTransform> handle(rect);
        tweens_.push_back(engine::Tweens::To<glm::vec2>(
                              engine::Handle<engine::Object>(rect),
                              [handle] { return handle ? handle->AnchoredPosition() : glm::vec2{}; },
                              [handle](glm::vec2 value)
                              {
                                  if (handle)
                                      handle->SetAnchoredPosition(value);
                              },
                              isActive_ ? activePosition : inactivePosition, 0.2f)
                              .SetEase(engine::Ease::OutCirc));
    }
    co_await engine::WaitSeconds{0.1f};
    if (shown)
        tweens_.push_back(FadeGroup(*shown, 1, 0.1f));
    // Keeps the routine running until the second fade and the slide have had their time.
    co_await engine::WaitSeconds{0.1f};
}

} // namespace quillmere
