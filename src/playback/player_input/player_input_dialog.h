#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class Button;
class CanvasGroup;
class InputField;
} // namespace engine

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class VeskCharacter;

class ReactiveI18NText;

// Asks the reader to type a value (usually a name) for a story variable. The value can rename a character
// and is remembered per variable in the reader's preferences ("input_" + variable), so the next request for
// the same variable offers it again; a request with a default always offers the default.
class PlayerInputDialog : public engine::Component
{
public:
    // The dialog of the open scene, else one made from "Prefabs/PlayerInputDialog".
    static PlayerInputDialog* GetCurrent();
    static PlayerInputDialog* ActiveInstance();

    void Show(verdel::Flowchart* flowchart, std::string variableName, VeskCharacter* target,
              std::string defaultText);
    void SetValue(const std::string& value);
    void OnValueChanged(const std::string& text);
    void OnConfirmButtonClicked();
    // Puts the value into the field and confirms it, whatever its length.
    void Input(const std::string& value);
    void OnUserTypeComplete(const std::string& text);
    // For the keyboard adjuster when it puts its panel back.
    void ResetDefaultValue();
    bool IsShowing() const { return isShowing_; }
    const std::string& DefaultText() const { return defaultText_; }

    engine::Event<> ValueConfirmed;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> button;
    engine::Handle<ReactiveI18NText> inputLabelInfo;
    int minInputLength = 2; // UTF-16 units

    void Awake() override;

    static void Describe(engine::Type<PlayerInputDialog>& type);

private:
    std::string Remembered() const;
    void Confirm();

    std::string variableName_;
    engine::Handle<VeskCharacter> targetCharacter_;
    engine::Handle<verdel::Flowchart> flowchart_;
    std::string defaultText_;
    bool isShowing_ = false;
    engine::Subscription changed_;
    engine::Subscription endEdit_;
    engine::Subscription clicked_;
};

} // namespace quillmere
