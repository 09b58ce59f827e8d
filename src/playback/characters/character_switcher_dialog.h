/*
 * Fills in the steps of the shared switcher dialog for characters. OnWake makes the dialog
 * reachable through Instance, BeforeShow zooms both displays, and AttemptSelect accepts the pick
 * without a further question.
 */
#pragma once

#include "playback/characters/vesk_character.h"
#include "playback/wardrobe/switcher_dialog_base.h"

namespace quillmere
{

// The character choice: the slot's candidates, each shown whole; a pick is taken at once.
class CharacterSwitcherDialog : public SwitcherDialogBase<VeskCharacter>
{
public:
    // Read in BeforeShow, so a new target has to be set before the dialog is shown.
    CharacterDisplay::ZoomTarget zoomTarget;

    static CharacterSwitcherDialog* Instance() { return instance_.Get(); }

protected:
    void OnWake() override { instance_ = this; }
    void BeforeShow() override
    {
        ForBothDisplays([this](CharacterDisplay& display) { display.ZoomTo(zoomTarget, false); });
    }
    void PrepareItem(VeskCharacter* character, CharacterDisplay& display) override
    {
        display.Show(Flowchart(), character, true, false);
    }
    engine::Routine AttemptSelect(VeskCharacter* character) override
    {
        AcceptSelection(character);
        // Makes this function a coroutine, as its Routine result needs, although it waits for
        // nothing.
        co_return;
    }

private:
    static inline engine::Handle<CharacterSwitcherDialog> instance_;
};

} // namespace quillmere
