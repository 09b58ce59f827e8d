/*
 * Declares the flowchart commands that act on UI objects. Each holds its settings as public
 * fields, which Describe registers by name, and does its work in OnEnter. Write and SetText also
 * expose their text for localization under an id built from the flowchart and the item. References
 * to scene objects are raw pointers that do not own them.
 */
#pragma once

#include "engine/tween/ease.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/text/localizable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
// Forward declarations are enough here, because the members below are pointers or a shared_ptr;
// the full types are needed only where OnEnter uses them.
struct Sprite;
class Slider;
class TextLabel;
class Toggle;
class UiImage;
} // namespace engine

namespace verdel
{

class Writer;

// Chooses what Write does to the text's colour before writing: nothing, alpha 1, the alpha in
// `setAlpha`, or the whole colour in `setColor`.
enum class TextColor
{
    Default = 0,
    SetVisible = 1,
    SetAlpha = 2,
    SetColor = 3
};

// Writes the text through the object's writer (one is added when it has none).
class Write : public Command, public ILocalizable
{
public:
    void OnEnter() override;
    // Stops the writer too, so that text does not go on appearing after the command was stopped.
    void OnStopExecuting() override;
    // Gives the literal text before variable substitution, so a translation can keep the variable
    // references and have them filled in by OnEnter.
    std::string GetStandardText() const override { return text.val; }
    void SetStandardText(const std::string& value) override { text.val = value; }
    std::string GetDescription() const override { return description; }
    // Depends on the flowchart's localization id and the item id, so changing either gives the
    // text a new id.
    std::string GetStringId() const override;

    engine::GameObject* textObject = nullptr;
    StringDataMulti text;
    std::string description;
    BooleanData clearText;
    BooleanData waitUntilFinished;
    TextColor textColor = TextColor::Default;
    FloatData setAlpha{1};
    Color setColor;
    Write();
    static void Describe(engine::Type<Write>& type);

private:
    // Set by OnEnter; a handle, because the writer belongs to the text object and can vanish with
    // it.
    engine::Handle<Writer> writer_;
};

// Replaces the text in one step, with no writer involved, and continues at once.
class SetText : public Command, public ILocalizable
{
public:
    void OnEnter() override;
    std::string GetStandardText() const override { return text.val; }
    void SetStandardText(const std::string& value) override { text.val = value; }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override;

    engine::GameObject* targetTextObject = nullptr;
    StringDataMulti text;
    std::string description;
    engine::GameObject* _textObjectObsolete = nullptr;
    static void Describe(engine::Type<SetText>& type);
};

// Copies the text as the object holds it, with no substitution, into the string variable.
class GetText : public Command
{
public:
    void OnEnter() override;
    engine::GameObject* targetTextObject = nullptr;
    StringVariable* stringVariable = nullptr;
    engine::GameObject* _textObjectObsolete = nullptr;
    static void Describe(engine::Type<GetText>& type);
};

class SetInteractable : public Command
{
public:
    SetInteractable() { interactableState.val = true; }
    void OnEnter() override;
    std::vector<engine::GameObject*> targetObjects;
    BooleanData interactableState;
    static void Describe(engine::Type<SetInteractable>& type);
};

class SetSliderValue : public Command
{
public:
    void OnEnter() override;
    engine::Slider* slider = nullptr;
    FloatData value;
    static void Describe(engine::Type<SetSliderValue>& type);
};

class SetToggleState : public Command
{
public:
    void OnEnter() override;
    engine::Toggle* toggle = nullptr;
    BooleanData value;
    static void Describe(engine::Type<SetToggleState>& type);
};

class GetToggleState : public Command
{
public:
    void OnEnter() override;
    engine::Toggle* toggle = nullptr;
    BooleanVariable* toggleState = nullptr;
    static void Describe(engine::Type<GetToggleState>& type);
};

class SetUIImage : public Command
{
public:
    void OnEnter() override;
    std::vector<engine::UiImage*> images;
    // One sprite is shared by all the images in the list.
    std::shared_ptr<engine::Sprite> sprite;
    static void Describe(engine::Type<SetUIImage>& type);
};

// Alpha moves just the opacity to `targetAlpha`; Color moves the whole colour, opacity included,
// to `targetColor` and ignores `targetAlpha`.
enum class FadeMode
{
    Alpha = 0,
    Color = 1
};

// Fades the images, text labels and canvas groups on and beneath each object.
class FadeUI : public Command
{
public:
    FadeUI();
    void OnEnter() override;
    std::vector<engine::GameObject*> targetObjects;
    engine::Ease tweenType = engine::Ease::OutQuad;
    BooleanData waitUntilFinished;
    // In seconds; zero or less applies the end state immediately and never waits.
    FloatData duration{1};
    FadeMode fadeMode = FadeMode::Alpha;
    Color targetColor;
    FloatData targetAlpha{1};
    static void Describe(engine::Type<FadeUI>& type);

private:
    void Fade(engine::GameObject& object, float seconds);
    engine::Routine ContinueAfter(float seconds);
};

} // namespace verdel
