/*
 * Carries out the UI commands: writing, setting and reading text, switching controls, swapping
 * sprites and fading. The scene objects they act on go through Live first, so a missing or
 * destroyed one is skipped and the flowchart still moves on. Text to be shown passes through the
 * flowchart's variable substitution. Write and FadeUI can hold the flowchart until they are done;
 * the other commands finish within OnEnter.
 */
#include "flowchart/runtime/commands/ui_commands.h"

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/writer/text_adapter.h"
#include "flowchart/runtime/writer/writer.h"

#include <cmath>

namespace verdel
{
namespace
{
// Turns a destroyed object into null, so callers need a single test for both cases.
engine::GameObject* Live(engine::GameObject* object)
{
    return object && !object->IsDestroyed() ? object : nullptr;
}

// The same test for components. A GameObject pointer picks the plain overload above, since a
// non-template function wins over a template that matches equally well.
template <class C>
C* Live(C* component)
{
    return component && component->IsAlive() ? component : nullptr;
}

// A command that belongs to no flowchart has no variables to look up, so its text is returned
// unchanged.
std::string Substituted(const Command& command, const std::string& text)
{
    Flowchart* flowchart = command.GetFlowchart();
    return flowchart ? flowchart->SubstituteVariables(text) : text;
}
} // namespace

// A new Write clears the old text and waits for the writer unless its fields are set otherwise.
Write::Write()
{
    clearText.val = true;
    waitUntilFinished.val = true;
}

// Item 7 in a flowchart with the id "Intro" gives "WRITE.Intro.7". The prefix keeps these ids
// apart from those of SetText.
std::string Write::GetStringId() const
{
    return "WRITE." + GetFlowchartLocalizationId() + "." + std::to_string(itemId_);
}

void Write::OnEnter()
{
    engine::GameObject* target = Live(textObject);
    if (!target)
    {
        Continue();
        return;
    }
    // An existing writer is reused, so entering the command repeatedly does not pile up components
    // on the object.
    Writer* writer = target->GetComponent<Writer>();
    if (!writer)
        writer = &target->AddComponent<Writer>();
    // Kept for OnStopExecuting, which may run after the writer has been destroyed.
    writer_ = engine::Handle<Writer>(writer);
    TextAdapter adapter;
    adapter.InitFromGameObject(target);
    // The colour is settled before the writer starts, so the first characters already appear with
    // it. Default leaves the text's colour as it is.
    switch (textColor)
    {
    case TextColor::Default:
        break;
    case TextColor::SetVisible:
        adapter.SetTextAlpha(1);
        break;
    case TextColor::SetAlpha:
        adapter.SetTextAlpha(setAlpha.Value());
        break;
    case TextColor::SetColor:
        adapter.SetTextColor(setColor.rgba);
        break;
    }
    const std::string content = Substituted(*this, text.Value());
    // Read once and captured by the callback. If the variable behind it changes during writing,
    // the callback and the test at the end still agree, so just one of them calls Continue.
    const bool wait = waitUntilFinished.Value();
    // The callback may outlive this command, so it holds a handle and not `this`. The handle is
    // typed as a component, hence the cast back to Write.
    engine::Handle<engine::Component> self(this);
    StartRoutine(writer->Write(content, clearText.Value(), false, true, false, nullptr,
                               [self, wait]
                               {
                                   if (wait && self)
                                       static_cast<Write&>(*self).Continue();
                               }));
    if (!wait)
        Continue();
}

// The handle is empty if OnEnter never got as far as finding a writer, and then there is nothing
// to stop.
void Write::OnStopExecuting()
{
    if (Writer* writer = writer_.Get())
        writer->Stop();
}

std::string SetText::GetStringId() const
{
    return "SETTEXT." + GetFlowchartLocalizationId() + "." + std::to_string(itemId_);
}

void SetText::OnEnter()
{
    if (engine::GameObject* target = Live(targetTextObject))
    {
        TextAdapter adapter;
        adapter.InitFromGameObject(target);
        // An object without any text component is passed over, and no substitution is done for it.
        if (adapter.HasTextObject())
            adapter.SetText(Substituted(*this, text.Value()));
    }
    Continue();
}

// Without a live target or a variable nothing is read, and the variable keeps its earlier value.
void GetText::OnEnter()
{
    if (engine::GameObject* target = Live(targetTextObject); target && stringVariable)
    {
        TextAdapter adapter;
        adapter.InitFromGameObject(target);
        stringVariable->SetValue(adapter.Text());
    }
    Continue();
}

void SetInteractable::OnEnter()
{
    // An object may carry several controls; all of them are switched. Null or destroyed entries in
    // the list are skipped without ending the loop.
    for (engine::GameObject* object : targetObjects)
        if (engine::GameObject* target = Live(object))
            for (engine::Selectable* control : target->GetComponents<engine::Selectable>())
                control->SetInteractable(interactableState.Value());
    Continue();
}

void SetSliderValue::OnEnter()
{
    if (engine::Slider* target = Live(slider))
        target->SetValue(value.Value());
    Continue();
}

void SetToggleState::OnEnter()
{
    if (engine::Toggle* target = Live(toggle))
        target->SetIsOn(value.Value());
    Continue();
}

// The variable keeps its earlier value when the toggle is gone.
void GetToggleState::OnEnter()
{
    if (engine::Toggle* target = Live(toggle); target && toggleState)
        toggleState->SetValue(target->IsOn());
    Continue();
}

void SetUIImage::OnEnter()
{
    for (engine::UiImage* image : images)
        if (engine::UiImage* target = Live(image))
            target->SetSprite(sprite);
    Continue();
}

FadeUI::FadeUI()
{
    waitUntilFinished.val = true;
}

// Fades graphics and canvas groups by one path: `run` sees each as a vec4 getter and setter. The
// getter is called only before `run` returns, so it may hold a raw pointer; the setter is used by
// the tween long after, so it captures a handle by value.
void FadeUI::Fade(engine::GameObject& object, float seconds)
{
    const float alpha = targetAlpha.Value();
    const glm::vec4 colour = targetColor.rgba;
    const bool byColour = fadeMode == FadeMode::Color;
    auto run = [&](engine::Object& target, const auto& get, const auto& set)
    {
        // Ends an earlier fade of the same component, which would otherwise write its colour in
        // competition with this one. SetTarget below is what ties the new tween to the component
        // for such a cancel.
        engine::Tweens::CancelAll(target);
        // OnEnter tests the same limit before it waits; keep the two equal, or it would wait for a
        // fade that was applied at once.
        if (seconds < 1e-5f)
        {
            set(byColour ? colour : glm::vec4(glm::vec3(get()), alpha));
            return;
        }
        // Alpha mode keeps the current red, green and blue: from (1, 0.5, 0, 1) with a target
        // alpha of 0 the end is (1, 0.5, 0, 0). Colour mode replaces all four parts.
        const glm::vec4 from = get();
        const glm::vec4 to = byColour ? colour : glm::vec4(glm::vec3(from), alpha);
        engine::Tweens::Value(from, to, seconds, set)
            .SetEase(tweenType)
            .SetTarget(engine::Handle<engine::Object>(&target));
    };
    std::vector<engine::Graphic*> graphics;
    for (engine::UiImage* image : object.GetComponentsInChildren<engine::UiImage>(true))
        graphics.push_back(image);
    for (engine::TextLabel* label : object.GetComponentsInChildren<engine::TextLabel>(true))
        graphics.push_back(label);
    for (engine::Graphic* graphic : graphics)
    {
        engine::Handle<engine::Graphic> handle(graphic);
        run(
            *graphic, [graphic] { return graphic->Colour(); },
            [handle](glm::vec4 value)
            {
                if (handle)
                    handle->SetColour(value);
            });
    }
    for (engine::CanvasGroup* group : object.GetComponentsInChildren<engine::CanvasGroup>(true))
    {
        // The getter fills red, green and blue with zeros just to fit the vec4 form; the setter
        // uses the alpha alone.
        engine::Handle<engine::CanvasGroup> handle(group);
        // A canvas group has only an alpha; by colour it takes the colour's.
        run(
            *group, [group] { return glm::vec4(0, 0, 0, group->Alpha()); },
            [handle](glm::vec4 value)
            {
                if (handle)
                    handle->SetAlpha(value.a);
            });
    }
}

void FadeUI::OnEnter()
{
    if (targetObjects.empty())
    {
        Continue();
        return;
    }
    // A negative duration counts as zero, so the change is immediate.
    const float seconds = std::max(0.0f, duration.Value());
    for (engine::GameObject* object : targetObjects)
        if (engine::GameObject* target = Live(object))
            Fade(*target, seconds);
    if (waitUntilFinished.Value() && seconds >= 1e-5f)
        StartRoutine(ContinueAfter(seconds));
    else
        Continue();
}

// One timer serves all the objects. It follows the clock and not the tweens, so a fade that is
// cancelled midway does not make the flowchart continue sooner.
engine::Routine FadeUI::ContinueAfter(float seconds)
{
    co_await engine::WaitSeconds{seconds};
    Continue();
}

// `writer_` is left out: it is runtime state that OnEnter finds again on the next run.
void Write::Describe(engine::Type<Write>& type)
{
    type.Base<Command>()
        .Info("UI", "Write")
        .Member("textObject", &Write::textObject)
        .Member("text", &Write::text)
        .Member("description", &Write::description)
        .Member("clearText", &Write::clearText)
        .Member("waitUntilFinished", &Write::waitUntilFinished)
        .Member("textColor", &Write::textColor)
        .Member("setAlpha", &Write::setAlpha)
        .Member("setColor", &Write::setColor);
}
void SetText::Describe(engine::Type<SetText>& type)
{
    type.Base<Command>()
        .Info("UI", "Set Text")
        .Member("targetTextObject", &SetText::targetTextObject)
        .Member("text", &SetText::text)
        .Member("description", &SetText::description)
        .Member("_textObjectObsolete", &SetText::_textObjectObsolete);
}
void GetText::Describe(engine::Type<GetText>& type)
{
    type.Base<Command>()
        .Info("UI", "Get Text")
        .Member("targetTextObject", &GetText::targetTextObject)
        .Member("stringVariable", &GetText::stringVariable)
        .Member("_textObjectObsolete", &GetText::_textObjectObsolete);
}
void SetInteractable::Describe(engine::Type<SetInteractable>& type)
{
    type.Base<Command>()
        .Info("UI", "Set Interactable")
        .Member("targetObjects", &SetInteractable::targetObjects)
        .Member("interactableState", &SetInteractable::interactableState);
}
void SetSliderValue::Describe(engine::Type<SetSliderValue>& type)
{
    type.Base<Command>()
        .Info("UI", "Set Slider Value")
        .Member("slider", &SetSliderValue::slider)
        .Member("value", &SetSliderValue::value);
}
void SetToggleState::Describe(engine::Type<SetToggleState>& type)
{
    type.Base<Command>()
        .Info("UI", "Set Toggle State")
        .Member("toggle", &SetToggleState::toggle)
        .Member("value", &SetToggleState::value);
}
void GetToggleState::Describe(engine::Type<GetToggleState>& type)
{
    type.Base<Command>()
        .Info("UI", "Get Toggle State")
        .Member("toggle", &GetToggleState::toggle)
        .Member("toggleState", &GetToggleState::toggleState);
}
void SetUIImage::Describe(engine::Type<SetUIImage>& type)
{
    type.Base<Command>()
        .Info("UI", "Set UI Image")
        .Member("images", &SetUIImage::images)
        .Member("sprite", &SetUIImage::sprite);
}
void FadeUI::Describe(engine::Type<FadeUI>& type)
{
    type.Base<Command>()
        .Info("UI", "Fade UI")
        .Member("targetObjects", &FadeUI::targetObjects)
        .Member("tweenType", &FadeUI::tweenType)
        .Member("waitUntilFinished", &FadeUI::waitUntilFinished)
        .Member("duration", &FadeUI::duration)
        .Member("fadeMode", &FadeUI::fadeMode)
        .Member("targetColor", &FadeUI::targetColor)
        .Member("targetAlpha", &FadeUI::targetAlpha);
}

} // namespace verdel
