/*
 * Runs the commands that put a story on screen: lines, menus, languages, portraits and stages. A
 * command's OnEnter reads its fields, asks the active dialog, localisation or stage for the
 * effect, and calls Continue so the flowchart goes on. Say, and the two stage commands when
 * waitUntilFinished is set, leave Continue to a callback once their request is made; the others
 * call it before OnEnter returns. The active say and menu dialogs are shared static state, so a
 * dialog chosen by one command also serves the commands that run after it.
 */
#include "flowchart/runtime/commands/narrative_commands.h"

#include "engine/base/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/custom_tag.h"
#include "flowchart/runtime/text/localization.h"

namespace verdel
{

// Leaves Continue to the dialog's completion callback. A line that is used up, or that finds no
// dialog, continues at once so that the flowchart isn't held up.
void Say::OnEnter()
{
    // With showAlways off and showCount 1, the first entry tests 0 >= 1, shows the line and makes
    // the count 1; the second tests 1 >= 1 and skips it. OnReset starts the count again.
    if (!showAlways && executionCount_ >= showCount)
    {
        Continue();
        return;
    }
    ++executionCount_;
    if (character && character->SetSayDialog())
        SayDialog::SetActiveSayDialog(character->SetSayDialog());
    // Applied after the character's own dialog, so the command's choice wins when both are set.
    if (setSayDialog)
        SayDialog::SetActiveSayDialog(setSayDialog);
    SayDialog* dialog = SayDialog::GetSayDialog();
    if (!dialog)
    {
        Continue();
        return;
    }
    dialog->SetActive(true);
    dialog->SetCharacter(character);
    dialog->SetCharacterImage(portrait);
    // Tags are applied first, so variable references in their output are substituted as well,
    // while text that comes from a variable isn't put through ApplyAll here.
    std::string text = CustomTag::ApplyAll(storyText);
    if (Flowchart* flowchart = GetFlowchart())
        text = flowchart->SubstituteVariables(text);
    // The dialog may finish after this command is gone, so the callback holds a handle and checks
    // it instead of keeping a bare this.
    engine::Handle<Say> self(this);
    dialog->Say(std::move(text), !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
                voiceOverClip,
                [self]
                {
                    if (Say* live = self.Get())
                        live->Continue();
                });
}

// Looks the active dialog up afresh, as OnEnter keeps no pointer to the one it used.
void Say::OnStopExecuting()
{
    if (SayDialog* dialog = SayDialog::GetSayDialog())
        dialog->Stop();
}

// Joins the flowchart's id, the item id and the speaker's name, as in SAY.Intro.7.Guide. Without a
// character the last dot stays: "SAY.Intro.7.". A change to any part, even the name, gives the
// line a different key.
std::string Say::GetStringId() const
{
    std::string id = "SAY." + GetFlowchartLocalizationId() + "." + std::to_string(itemId_) + ".";
    if (character)
        id += character->NameText();
    return id;
}

void Menu::OnEnter()
{
    if (setMenuDialog)
        MenuDialog::SetActiveMenuDialog(setMenuDialog);
    // The conditional binds last: a visited target hides the option when hideIfVisited is set, and
    // only otherwise is hideThisOption read. A hidden option is still handed to the dialog, with
    // the flag set.
    const bool hidden =
        hideIfVisited && targetBlock && targetBlock->GetExecutionCount() > 0 ? true : hideThisOption.Value();
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog())
    {
        dialog->SetActive(true);
        Flowchart* flowchart = GetFlowchart();
        // Variables are filled in now, so the option is added with the values they have on entry.
        const std::string shown = flowchart ? flowchart->SubstituteVariables(text) : text;
        dialog->AddOption(shown, interactable.Value(), hidden, targetBlock);
    }
    // Doesn't wait for a choice, which lets several Menu commands in a row fill the same dialog.
    Continue();
}

std::string Menu::GetStringId() const
{
    return "MENU." + GetFlowchartLocalizationId() + "." + std::to_string(itemId_);
}

// Clears only the dialog named in the field; with none named, the active menu dialog is left as it
// is.
void ClearMenu::OnEnter()
{
    if (menuDialog)
        menuDialog->Clear();
    Continue();
}

void MenuShuffle::OnEnter()
{
    // A seed of -1 means none has been drawn yet. In mode Once the first entry draws one and later
    // entries reuse it, while a seed set beforehand, say 42, is used from the start. Mode Every
    // replaces it on each entry.
    if (shuffleMode == ShuffleMode::Every || seed == -1)
        seed = engine::Random::Range(0, 1000000);
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog())
    {
        // A new generator each time: the same seed then gives the same number sequence, which mode
        // Once relies on to repeat its order.
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        dialog->Shuffle(random);
    }
    Continue();
}

// Moves a duration held in the old plain field into _duration. With durationOLD at 3,
// _duration.val becomes 3 and durationOLD 0, so the next enable leaves a value set since then
// alone.
void MenuTimer::OnEnable()
{
    if (durationOLD != 0)
    {
        _duration.val = durationOLD;
        durationOLD = 0;
    }
}

// Starts the timer only when there is both a dialog and a block to go to, and continues without
// waiting for it to run out.
void MenuTimer::OnEnter()
{
    if (MenuDialog* dialog = MenuDialog::GetMenuDialog(); dialog && targetBlock)
        dialog->ShowTimer(_duration.Value(), targetBlock);
    Continue();
}

// An unset field keeps the current active dialog; it doesn't clear it.
void SetSayDialog::OnEnter()
{
    if (sayDialog)
        SayDialog::SetActiveSayDialog(sayDialog);
    Continue();
}

void SetMenuDialog::OnEnter()
{
    if (menuDialog)
        MenuDialog::SetActiveMenuDialog(menuDialog);
    Continue();
}

// Same one-time move as in MenuTimer, with the empty string as the mark that nothing is left to
// move.
void SetLanguage::OnEnable()
{
    if (!languageCodeOLD.empty())
    {
        _languageCode.val = languageCodeOLD;
        languageCodeOLD.clear();
    }
}

void SetLanguage::OnEnter()
{
    if (Localization* localization = engine::SceneManager::FindObjectOfType<Localization>())
    {
        // Read once, so the localisation and the static most recent language get the same code.
        const std::string code = _languageCode.Value();
        localization->SetActiveLanguage(code, true);
        Localization::SetMostRecentLanguage(code);
    }
    Continue();
}

namespace
{
// Continues the command when a stage request it made ends, unless the command has since ended or started
// again.
std::function<void()> ContinueLater(Command& command, std::uint64_t& requests)
{
    // Each new request makes the earlier callbacks stale: if request 1 is pending when the command
    // asks again, the counter becomes 2 and the first callback finds 2 != 1 and does nothing.
    const std::uint64_t request = ++requests;
    engine::Handle<Command> live(command);
    return [live, &requests, request]
    {
        // The handle is tested first because requests refers to a counter inside the command,
        // which must not be read once the command is gone.
        if (live && live->IsExecuting() && requests == request)
            live->Continue();
    };
}
} // namespace

// Copies the fields into one options object and gives it to the stage. Without a stage or a
// character there is nothing to show, so the command just continues.
void Portrait::OnEnter()
{
    Stage* on = stage ? stage : Stage::GetActiveStage();
    if (!on || !character)
    {
        Continue();
        return;
    }
    PortraitOptions options{.character = character,
                            .replacedCharacter = replacedCharacter,
                            .portrait = portrait,
                            .display = display,
                            .offset = offset,
                            .fromPosition = fromPosition,
                            .toPosition = toPosition,
                            .facing = facing,
                            .useDefaultSettings = useDefaultSettings,
                            .fadeDuration = fadeDuration,
                            .moveDuration = moveDuration,
                            .shiftOffset = shiftOffset,
                            .move = move,
                            .shiftIntoPlace = shiftIntoPlace};
    // Either this callback or the direct call below continues the command, not both, so it goes on
    // once per entry.
    if (waitUntilFinished)
        options.onComplete = ContinueLater(*this, requests_);
    on->Run(std::move(options));
    if (!waitUntilFinished)
        Continue();
}

// Applies one display change to the stage. The fading cases pass done to the fade; the others take
// effect at once and call done themselves.
void ControlStage::OnEnter()
{
    Stage* on = stage ? stage : Stage::GetActiveStage();
    if (!on)
    {
        Continue();
        return;
    }
    // The defaults are those of the stage acted on, and for Swap the same time is used for the
    // replaced stage too.
    const float seconds = useDefaultSettings ? on->fadeDuration : fadeDuration;
    // Left empty when the command doesn't wait. Calling an empty std::function throws, hence the
    // checks before each direct done() below.
    std::function<void()> done = waitUntilFinished ? ContinueLater(*this, requests_) : nullptr;
    switch (display)
    {
    case StageDisplayType::Show:
        // The object is switched on before its fade starts, as it may have been inactive until
        // now.
        on->Owner().SetActive(true);
        on->FadeTo(1, seconds, std::move(done));
        break;
    case StageDisplayType::Hide:
        on->FadeTo(0, seconds, std::move(done));
        break;
    case StageDisplayType::Swap:
        on->Owner().SetActive(true);
        on->FadeTo(1, seconds, std::move(done));
        // Only the incoming stage's fade reports completion. Replacing a stage with itself is
        // skipped, since this fade to 0 would work against the fade to 1 just requested.
        if (replacedStage && replacedStage != on)
            replacedStage->FadeTo(0, seconds, nullptr);
        break;
    case StageDisplayType::MoveToFront:
    {
        // Finds the highest sort order among the active stages and goes one above it: orders 2 and
        // 5 give 6. Starting at 0 makes the result at least 1, even when all orders are negative.
        // Stages without a canvas don't count.
        int front = 0;
        for (Stage* other : Stage::ActiveStages())
            if (auto* canvas = other->Owner().GetComponent<engine::Canvas>())
                front = std::max(front, canvas->SortOrder());
        if (auto* canvas = on->Owner().GetComponent<engine::Canvas>())
            canvas->SetSortOrder(front + 1);
        if (done)
            done();
        break;
    }
    case StageDisplayType::UndimAllPortraits:
        on->dimPortraits = false;
        on->UndimAllPortraits();
        if (done)
            done();
        break;
    case StageDisplayType::DimNonSpeakingPortraits:
        on->dimPortraits = true;
        on->DimNonSpeakingPortraits(SayDialog::SpeakingCharacter());
        if (done)
            done();
        break;
    // Changes nothing, but must still call done, or a waiting command would never continue.
    case StageDisplayType::None:
        if (done)
            done();
        break;
    }
    // Reached with done empty, so this is the only Continue for a command that doesn't wait.
    if (!waitUntilFinished)
        Continue();
}

// Publishes the fields to reflection under string names. executionCount_ is left out because it is
// run-time state, not a setting.
void Say::Describe(engine::Type<Say>& type)
{
    type.Base<Command>()
        .Member("storyText", &Say::storyText)
        .Member("description", &Say::description)
        .Member("character", &Say::character)
        .Member("portrait", &Say::portrait)
        .Member("voiceOverClip", &Say::voiceOverClip)
        .Member("showAlways", &Say::showAlways)
        .Member("showCount", &Say::showCount)
        .Member("extendPrevious", &Say::extendPrevious)
        .Member("fadeWhenDone", &Say::fadeWhenDone)
        .Member("waitForClick", &Say::waitForClick)
        .Member("stopVoiceover", &Say::stopVoiceover)
        .Member("waitForVO", &Say::waitForVO)
        .Member("setSayDialog", &Say::setSayDialog);
}
void Menu::Describe(engine::Type<Menu>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Menu")
        .Member("text", &Menu::text)
        .Member("description", &Menu::description)
        .Member("targetBlock", &Menu::targetBlock)
        .Member("hideIfVisited", &Menu::hideIfVisited)
        .Member("interactable", &Menu::interactable)
        .Member("setMenuDialog", &Menu::setMenuDialog)
        .Member("hideThisOption", &Menu::hideThisOption);
}
void ClearMenu::Describe(engine::Type<ClearMenu>& type)
{
    type.Base<Command>().Info("Narrative", "Clear Menu").Member("menuDialog", &ClearMenu::menuDialog);
}
void MenuShuffle::Describe(engine::Type<MenuShuffle>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Menu Shuffle")
        .Member("shuffleMode", &MenuShuffle::shuffleMode)
        .Member("seed", &MenuShuffle::seed);
}
// durationOLD is described as well, since nothing in the class itself gives it a value for
// OnEnable to move.
void MenuTimer::Describe(engine::Type<MenuTimer>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Menu Timer")
        .Member("_duration", &MenuTimer::_duration)
        .Member("targetBlock", &MenuTimer::targetBlock)
        .Member("durationOLD", &MenuTimer::durationOLD);
}
void SetSayDialog::Describe(engine::Type<SetSayDialog>& type)
{
    type.Base<Command>().Info("Narrative", "Set Say Dialog").Member("sayDialog", &SetSayDialog::sayDialog);
}
void SetMenuDialog::Describe(engine::Type<SetMenuDialog>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Set Menu Dialog")
        .Member("menuDialog", &SetMenuDialog::menuDialog);
}
void SetLanguage::Describe(engine::Type<SetLanguage>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Set Language")
        .Member("_languageCode", &SetLanguage::_languageCode)
        .Member("languageCodeOLD", &SetLanguage::languageCodeOLD);
}
// requests_ isn't listed: it only tells this object's own callbacks apart.
void Portrait::Describe(engine::Type<Portrait>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Portrait")
        .Member("display", &Portrait::display)
        .Member("stage", &Portrait::stage)
        .Member("character", &Portrait::character)
        .Member("replacedCharacter", &Portrait::replacedCharacter)
        .Member("portrait", &Portrait::portrait)
        .Member("offset", &Portrait::offset)
        .Member("fromPosition", &Portrait::fromPosition)
        .Member("toPosition", &Portrait::toPosition)
        .Member("facing", &Portrait::facing)
        .Member("useDefaultSettings", &Portrait::useDefaultSettings)
        .Member("fadeDuration", &Portrait::fadeDuration)
        .Member("moveDuration", &Portrait::moveDuration)
        .Member("shiftOffset", &Portrait::shiftOffset)
        .Member("move", &Portrait::move)
        .Member("shiftIntoPlace", &Portrait::shiftIntoPlace)
        .Member("waitUntilFinished", &Portrait::waitUntilFinished);
}
void ControlStage::Describe(engine::Type<ControlStage>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Control Stage")
        .Member("display", &ControlStage::display)
        .Member("stage", &ControlStage::stage)
        .Member("replacedStage", &ControlStage::replacedStage)
        .Member("useDefaultSettings", &ControlStage::useDefaultSettings)
        .Member("fadeDuration", &ControlStage::fadeDuration)
        .Member("waitUntilFinished", &ControlStage::waitUntilFinished);
}

} // namespace verdel
