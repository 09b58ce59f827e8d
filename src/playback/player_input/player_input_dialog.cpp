/*
 * Asks the reader for a text and delivers it to a character's name, a story variable and the saved
 * preferences. Awake hides the dialog and connects the button and the end of editing; Show stores
 * the targets and offers the default or a remembered value. Each change of the text then decides
 * whether the button can be pressed. Confirming writes the value, clears the field and raises
 * ValueConfirmed. While isShowing_ is false, button presses and ends of editing are ignored.
 */
#include "playback/player_input/player_input_dialog.h"

#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/controller/return_point.h"

#include <algorithm>
#include <cctype>

namespace quillmere
{
namespace
{
engine::Handle<PlayerInputDialog>& Active()
{
    static engine::Handle<PlayerInputDialog> active;
    return active;
}

PlayerPreferences* Preferences()
{
    auto* holder = engine::Port<PlayerPreferencesHolder>::Get();
    return holder ? holder->Preferences() : nullptr;
}

bool IsBlank(const std::string& text)
{
    // Empty text counts as blank too, since all_of holds for an empty range. The unsigned char
    // matters: isspace is undefined for the negative values that bytes of UTF-8 text can have as
    // plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Characters as the field counts them: UTF-16 units.
std::size_t Utf16Length(const std::string& utf8)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        // Continuation bytes add nothing; a lead byte adds one unit, or two from 0xF0 up, where
        // UTF-16 needs a surrogate pair. So "é" is two bytes but one unit, and a four-byte emoji
        // is two units.
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}
} // namespace

PlayerInputDialog* PlayerInputDialog::ActiveInstance()
{
    return Active().Get();
}

// Prefers a dialog found in the scene and instantiates the prefab only when there is none. The
// result is null if neither gives one.
PlayerInputDialog* PlayerInputDialog::GetCurrent()
{
    if (auto* found = engine::SceneManager::FindObjectOfType<PlayerInputDialog>(true))
        return found;
    if (engine::GameObject* made = engine::Prefabs::Instantiate("Prefabs/PlayerInputDialog"))
        return made->GetComponentInChildren<PlayerInputDialog>(true);
    return nullptr;
}

void PlayerInputDialog::Awake()
{
    Active() = engine::Handle<PlayerInputDialog>(this);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
    if (auto* field = inputField.Get())
        endEdit_ = field->OnEndEdit.Subscribe([this](const std::string& text) { OnUserTypeComplete(text); });
    if (auto* confirm = button.Get())
        clicked_ = confirm->OnClick.Subscribe([this] { OnConfirmButtonClicked(); });
}

// Reads the key that SetValue writes, so variableName_ must be set first. Without preferences the
// result is empty.
std::string PlayerInputDialog::Remembered() const
{
    PlayerPreferences* preferences = Preferences();
    return preferences ? preferences->GetPref<std::string>("input_" + variableName_, std::string())
                       : std::string();
}

void PlayerInputDialog::Show(verdel::Flowchart* flowchart, std::string variableName, VeskCharacter* target,
                             std::string defaultText)
{
    flowchart_ = flowchart;
    variableName_ = std::move(variableName);
    targetCharacter_ = target;
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
    engine::InputField* field = inputField.Get();
    if (field)
        field->ActivateInputField();
    if (auto* confirm = button.Get())
        confirm->SetInteractable(false);
    // The subscription outlives a single showing; without the test, every further Show would
    // subscribe again.
    if (field && !changed_.Active())
        changed_ = field->OnValueChanged.Subscribe([this](const std::string& text) { OnValueChanged(text); });
    // A blank default offers what the reader entered last time for this variable. This must run
    // after variableName_ is set and before defaultText is moved from.
    const std::string offered = IsBlank(defaultText) ? Remembered() : defaultText;
    defaultText_ = std::move(defaultText);
    if (field)
    {
        field->SetText(offered);
        // Called directly so that the button's state does not depend on SetText raising a change
        // event. It measures the text the field actually holds.
        OnValueChanged(field->Text());
    }
    isShowing_ = true;
}

void PlayerInputDialog::OnValueChanged(const std::string& text)
{
    // With a minimum of 3, "Zoë" passes: four bytes but three units. Spaces count as well, so a
    // blank text can enable the button; Confirm then puts the default in its place.
    if (auto* confirm = button.Get())
        confirm->SetInteractable(Utf16Length(text) >= static_cast<std::size_t>(minInputLength));
}

void PlayerInputDialog::OnConfirmButtonClicked()
{
    if (!isShowing_)
        return;
    Confirm();
}

void PlayerInputDialog::Confirm()
{
    engine::InputField* field = inputField.Get();
    const std::string text = field ? field->Text() : std::string();
    // A blank entry becomes the default given to Show, even if the field had offered a remembered
    // value. If that default is blank too, it is what gets written.
    SetValue(IsBlank(text) ? defaultText_ : text);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
    if (field)
    {
        field->DeactivateInputField();
        // Cleared without a notification, so that emptying the field does not run OnValueChanged.
        field->SetTextWithoutNotify("");
    }
    flowchart_ = nullptr;
    isShowing_ = false;
    // Raised last, once the state is reset: a listener may call Show at once, and clearing
    // flowchart_ and isShowing_ afterwards would undo that.
    ValueConfirmed.Raise();
}

// Enters a value from code and goes straight to Confirm, so the button's minimum length does not
// apply, but a blank value still falls back to the default.
void PlayerInputDialog::Input(const std::string& value)
{
    if (auto* field = inputField.Get())
        field->SetText(value);
    Confirm();
}

// Each destination is optional and written independently: a null character, a missing flowchart or
// a blank variable name skips only its own step.
void PlayerInputDialog::SetValue(const std::string& value)
{
    if (VeskCharacter* target = targetCharacter_.Get())
        target->SetNameText(value);
    if (verdel::Flowchart* flowchart = flowchart_.Get(); flowchart && !IsBlank(variableName_))
        FlowchartExtensions::VariableSetter(*flowchart, variableName_, value);
    if (PlayerPreferences* preferences = Preferences())
        preferences->SetPref("input_" + variableName_, value, true);
}

// Ending the edit does not confirm. It only puts the default back into a field left blank; other
// text stays for the button to confirm.
void PlayerInputDialog::OnUserTypeComplete(const std::string& text)
{
    if (!isShowing_ || !IsBlank(text))
        return;
    if (auto* field = inputField.Get())
        field->SetText(IsBlank(defaultText_) ? std::string() : defaultText_);
}

void PlayerInputDialog::ResetDefaultValue()
{
    engine::Button* confirm = button.Get();
    engine::InputField* field = inputField.Get();
    // A button that can be pressed means the text is already long enough, so it is left alone.
    if (!field || (confirm && confirm->Interactable()))
        return;
    // The same choice as in Show: the default, or the remembered value when the default is blank.
    field->SetText(IsBlank(defaultText_) ? Remembered() : defaultText_);
}

void PlayerInputDialog::Describe(engine::Type<PlayerInputDialog>& type)
{
    type.Member("minInputLength", &PlayerInputDialog::minInputLength);
}

} // namespace quillmere
