/*
 * Stages spoken lines: it picks the left or right layout for a speaker, slides the background
 * towards that side, draws the character and hands the text to the story writer. SetMood comes
 * first, since SetCharacter colours the portrait panel from the stored mood. SetCharacter then
 * records the flowchart, speaker, side and body mode, which the routine started by Say reads back.
 * The name, pointers, text label, bubble and displays are looked up through currentSide_, while
 * previousCharacter_ and previousSide_ carry a conversation from line to line and can be restored
 * from a saved status.
 */
#include "playback/dialog/say_dialog.h"

#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/settings/settings.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/writer/writer_audio.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/say_commands.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/return_point.h"
#include "playback/dialog/say_dialog_shapes_controller.h"
#include "playback/dialog/speaker.h"
#include "playback/dialog/story_writer.h"
#include "playback/menu/menu_dialog.h"
#include "playback/peers/story_background.h"
#include "playback/wardrobe/outfit_item.h"
#include "text/engine/i18n_text.h"
#include "text/engine/progressive_i18n_text.h"
#include "text/widgets/theme.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace quillmere
{
namespace
{
using verdel::FacingDirection;

// A handle that is unset or whose group is gone is passed over, so a layout may lack a pointer,
// name plate or other optional part.
void ShowGroup(const engine::Handle<engine::CanvasGroup>& group, bool show)
{
    if (auto* g = group.Get())
        CanvasGroupExtensions::Show(*g, show, false);
}

// The status carries nothing: the null mark, or a record whose fields are all at their defaults.
bool IsNullStatus(const SayDialogStatus& status)
{
    return status.isNull || (status.CommandId == 0 && !status.IsInConversation &&
                             !status.IsConversationPaused && status.PreviousSide == 0);
}

// Counts as on when no preferences can be reached, the same value that is given as the
// preference's default.
bool VoiceoverOn()
{
    auto* holder = engine::Port<PlayerPreferencesHolder>::Get();
    PlayerPreferences* preferences = holder ? holder->Preferences() : nullptr;
    return preferences ? preferences->GetPref<bool>("voiceover", true) : true;
}

// The whole tag has to match once lowercased: "HI" counts, "hi-IN" does not. The lambda takes
// unsigned char because tolower is undefined for negative values.
bool HindiContent()
{
    auto* language = engine::Port<CurrentLanguage>::Get();
    std::string tag = language ? language->LanguageTag() : std::string();
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    return tag == "hi";
}
} // namespace

// Fades the displays out as well as hiding the layout. Show brings back only the set's own group,
// so whatever is in additionals stays hidden until something else shows it.
void SayDialog::ComponentSet::Hide()
{
    for (auto* display : {smallCharacterDisplay.Get(), fullCharacterDisplay.Get()})
        if (display)
            display->Hide();
    ShowGroup(setCanvasGroup, false);
    for (const auto& group : additionals)
        ShowGroup(group, false);
}

void SayDialog::ComponentSet::Show()
{
    ShowGroup(setCanvasGroup, true);
}

// Keeps one of the two portrait objects active and the other inactive; HidePortrait is the way to
// have neither.
void SayDialog::ComponentSet::SetBodyMode(bool isFullBody)
{
    if (auto* small = portraitSmallGameObject.Get())
        small->SetActive(!isFullBody);
    if (auto* full = portraitFullBodyGameObject.Get())
        full->SetActive(isFullBody);
}

void SayDialog::ComponentSet::HidePortrait()
{
    if (auto* small = portraitSmallGameObject.Get())
        small->SetActive(false);
    if (auto* full = portraitFullBodyGameObject.Get())
        full->SetActive(false);
}

// Null when the active dialog is of another type, so callers have to check the result.
SayDialog* SayDialog::GetStorySayDialog()
{
    return dynamic_cast<SayDialog*>(verdel::SayDialog::GetSayDialog());
}

void SayDialog::Awake()
{
    verdel::SayDialog::Awake();
    engine::Port<StorySayDialog>::Connect(this);
}

// Starts out invisible; UpdateAlpha raises the alpha later.
void SayDialog::Start()
{
    GetCanvasGroup().SetAlpha(0);
}

void SayDialog::OnDestroy()
{
    engine::Port<StorySayDialog>::Disconnect(this);
    verdel::SayDialog::OnDestroy();
}

// Two different objects still count as one speaker when both are Speakers with equal tags. A
// character that is no Speaker matches only itself.
bool SayDialog::SameSpeaker(const verdel::Character& a, const verdel::Character& b) const
{
    if (&a == &b)
        return true;
    auto* left = dynamic_cast<const Speaker*>(&a);
    auto* right = dynamic_cast<const Speaker*>(&b);
    return left && right && left->SpeakerTag() == right->SpeakerTag();
}

void SayDialog::SetCharacter(verdel::Flowchart* flowchart, verdel::Command* command,
                             verdel::Character* character, SayMode mode, FacingDirection forcedSide,
                             bool isFullBody)
{
    (void)command;
    flowchart_ = flowchart;
    isFullBody_ = isFullBody;
    character_ = character;
    // Has to be worked out before previousCharacter_ is overwritten below. It compares the
    // objects, not the speaker tags, and DoSay uses it to skip the entrance of a character who
    // speaks again.
    isCharacterContinuing_ = character && character == previousCharacter_.Get();
    // Narration takes the left layout without a name, pointers or portrait. It returns before
    // previousCharacter_ and previousSide_ change, so a conversation carries on across it: a
    // speaker on the left, a narrated line, then a different speaker still puts the second one on
    // the right.
    if (!character)
    {
        SetCurrentComponentSet(FacingDirection::Left);
        rightComponents.Hide();
        ShowGroup(leftComponents.nameCanvasGroup, false);
        SetPointers(false, false);
        for (CharacterDisplay* display : Displays())
            display->Hide();
        return;
    }
    // Undoes the hiding done by narration, which leaves currentSide_ at Left. This must run before
    // the side changes: if the next speaker stands on the right, showing the name group afterwards
    // would touch the right layout and leave the left name plate hidden for later lines.
    ShowGroup(GetComponentSet(currentSide_).nameCanvasGroup, true);

    // The side is settled in order of precedence: the command's forced side, then the speaker's
    // own, then alternation within a running conversation, else left. With previousSide_ at Left,
    // a different speaker gets Right. The first line after BeginConversation has no previous
    // character and so does not alternate.
    FacingDirection side = FacingDirection::Left;
    const auto* speaker = dynamic_cast<const Speaker*>(character);
    if (forcedSide != FacingDirection::None)
        side = forcedSide;
    else if (speaker && speaker->ForceConversationSide() != FacingDirection::None)
        side = speaker->ForceConversationSide();
    else if (isInConversation_ && !isConversationPaused_ && previousCharacter_ &&
             !SameSpeaker(*previousCharacter_, *character))
        side = previousSide_ == FacingDirection::Left ? FacingDirection::Right : FacingDirection::Left;

    previousCharacter_ = character;
    previousSide_ = side;
    SetCurrentComponentSet(side);
    ComponentSet& current = GetComponentSet(side);
    current.SetBodyMode(isFullBody);
    if (auto* panel = current.portraitBackground.Get())
    {
        panel->SetColour(currentMood_ ? currentMood_->Color.rgba : portraitColour);
        if (currentMood_ && currentMood_->Sprite)
            panel->SetSprite(currentMood_->Sprite);
    }
    // Only the displays not in use are hidden here. The chosen one is left as it is, so that a
    // continuing character does not flicker; DoSay shows it once the background has settled.
    CharacterDisplay* chosen = ChosenDisplay();
    for (CharacterDisplay* display : Displays())
        if (display != chosen)
            display->Hide();
    if (current.characterNameText)
    {
        std::string name = character->NameText();
        if (name.empty())
            name = character->GetObjectName();
        // A name made of the story's variables ("{$player_name}"): the reader's name prompt writes the
        // typed name into the character, but a story resumed after the prompt has only the variable.
        if (flowchart)
            name = flowchart->SubstituteVariables(name);
        SetCharacterName(name, character->NameColor());
    }
    (side == FacingDirection::Left ? rightComponents : leftComponents).Hide();
    SetPointers(mode == SayMode::Normal, mode == SayMode::Thought);
}

// Keeps a copy, so the caller's mood need not outlive the call; null clears it.
void SayDialog::SetMood(const Mood* mood)
{
    currentMood_.reset();
    if (mood)
        currentMood_ = *mood;
}

// The replaced layer lasts only until the display's next Rebuild, so this has to follow each Show
// or Rebuild. Without a mood, or when the speaker has no expression for it, the layers stay as the
// outfit variables chose them.
void SayDialog::ShowExpression(CharacterDisplay& display, const VeskCharacter& speaker)
{
    if (!currentMood_)
        return;
    if (auto expression = speaker.ExpressionFor(flowchart_.Get(), *currentMood_))
        display.ReplaceLayer(expression->layer, expression->item);
}

void SayDialog::SaveStatus(const verdel::Command& command)
{
    status_ = currentStatus_;
    currentStatus_ = SayDialogStatus{.isNull = false,
                                     .CommandId = command.ItemId(),
                                     .IsInConversation = isInConversation_,
                                     .IsConversationPaused = isConversationPaused_,
                                     .PreviousSide = static_cast<std::int32_t>(previousSide_)};
}

// Drops the link to a command but keeps the conversation flags and side, which SetStatus can still
// restore without looking a command up. A null status is left untouched, so it stays null.
void SayDialog::ForgetStatusCommand()
{
    for (SayDialogStatus* status : {&status_, &currentStatus_})
        if (!status->isNull)
            status->CommandId = SayDialogStatus::NoCommand;
}

void SayDialog::SetStatus(const SayDialogStatus& status)
{
    auto* manager = GameplayManager::Instance();
    SetStatus(manager ? manager->CurrentFlowchart() : nullptr, status);
}

// Restores the conversation first and the speaker last. A command that is missing or is no
// SayCommand is logged, yet the flags and side restored before it remain; only previousCharacter_
// goes without an update.
void SayDialog::SetStatus(verdel::Flowchart* flowchart, const SayDialogStatus& status)
{
    if (IsNullStatus(status))
        return;
    previousSide_ = static_cast<FacingDirection>(status.PreviousSide);
    isInConversation_ = status.IsInConversation;
    isConversationPaused_ = status.IsConversationPaused;
    // The resumed line runs again and shifts the status by one; seeded with the restored one, a save before
    // or after that line keeps the conversation for the next resume.
    currentStatus_ = status;
    status_ = status;
    if (status.CommandId == SayDialogStatus::NoCommand)
        return;
    verdel::Command* command =
        flowchart ? FlowchartExtensions::GetCommandById(*flowchart, status.CommandId) : nullptr;
    if (!command)
    {
        SmartDebug::LogError("Error when trying to set say dialog status. Can't find command with ID: '" +
                             std::to_string(status.CommandId) + "'");
        return;
    }
    auto* say = dynamic_cast<SayCommand*>(command);
    if (!say)
    {
        SmartDebug::LogError("Error when trying to set say dialog status. Command with ID '" +
                             std::to_string(status.CommandId) + "' is not of type SayCommand.");
        return;
    }
    if (say->character)
        previousCharacter_ = say->character;
}

// Forgetting the last speaker keeps the first line from being placed opposite someone who spoke
// before the conversation began.
void SayDialog::BeginConversation()
{
    previousCharacter_ = nullptr;
    isInConversation_ = true;
}

void SayDialog::EndConversation()
{
    previousCharacter_ = nullptr;
    isInConversation_ = false;
}

// Only Left and Right have a layout; any other side, None included, throws, so a side must be
// settled before it is looked up.
SayDialog::ComponentSet& SayDialog::GetComponentSet(FacingDirection side)
{
    switch (side)
    {
    case FacingDirection::Left:
        return leftComponents;
    case FacingDirection::Right:
        return rightComponents;
    default:
        throw std::out_of_range("side");
    }
}

// Points the writer at the chosen side's label, so the text that follows is typed there. The side
// is changed even when the writer is of the wrong type and the label cannot be handed over.
void SayDialog::SetCurrentComponentSet(FacingDirection side)
{
    currentSide_ = side;
    auto* writer = dynamic_cast<StoryWriter*>(&GetWriter());
    if (!writer)
    {
        SmartDebug::LogError("Writer attached to Say Dialog is not an instance of VeskWriter (or is null).");
        return;
    }
    writer->SetTextComponent(GetComponentSet(side).dialogueText.Get());
}

// Works on the current side, so SetCurrentComponentSet has to come first. A mode that is neither
// normal nor thought shows no pointer.
void SayDialog::SetPointers(bool speech, bool thought)
{
    ComponentSet& current = GetComponentSet(currentSide_);
    ShowGroup(current.speechPointerCanvasGroup, speech);
    ShowGroup(current.thoughtPointerCanvasGroup, thought);
}

// Gathers the displays of both sides that exist, at most four, so callers can use the pointers
// without a null check.
std::vector<CharacterDisplay*> SayDialog::Displays()
{
    std::vector<CharacterDisplay*> displays;
    for (ComponentSet* set : {&leftComponents, &rightComponents})
        for (auto* display : {set->fullCharacterDisplay.Get(), set->smallCharacterDisplay.Get()})
            if (display)
                displays.push_back(display);
    return displays;
}

// May be null when the layout has no display for the current body mode.
CharacterDisplay* SayDialog::ChosenDisplay()
{
    ComponentSet& current = GetComponentSet(currentSide_);
    return isFullBody_ ? current.fullCharacterDisplay.Get() : current.smallCharacterDisplay.Get();
}

// Rebuild picks the items from the outfit variables again and so drops the mood's expression,
// which is why it is put back afterwards. The character is taken from the display, not from
// character_, because for a switchable speaker the display holds the picked option.
void SayDialog::RedrawCharacters()
{
    ComponentSet& current = GetComponentSet(currentSide_);
    CharacterDisplay* showing = nullptr;
    if (auto* full = current.fullCharacterDisplay.Get(); full && full->IsShowing())
        showing = full;
    else if (auto* small = current.smallCharacterDisplay.Get(); small && small->IsShowing())
        showing = small;
    if (!showing)
        return;
    showing->Rebuild();
    if (VeskCharacter* speaker = showing->CurrentCharacter())
        ShowExpression(*showing, *speaker);
}

void SayDialog::UpdateAlpha()
{
    // The alpha is left alone while DoSay prepares a line; DoSay clears the flag just before
    // writing, so the fade can run while the text appears.
    if (isProcessingSay_)
        return;
    // While the reader chooses, the line the choice answers stays in full view; it fades once the choice
    // is made (the menu then hides the say dialog).
    auto* menu = dynamic_cast<MenuDialog*>(verdel::MenuDialog::ActiveMenuDialog());
    auto* line = GetComponentSet(currentSide_).dialogueText.Get();
    if (menu && menu->IsShowing() && menu->IsActive() && line && !line->Text().empty())
    {
        engine::CanvasGroup& group = GetCanvasGroup();
        // The share of the fade this frame covers: with a duration of 0.25 s and a frame of 0.05 s
        // it is 0.2, five frames from clear to full. A duration of zero gives 1, which finishes at
        // once and avoids dividing by zero.
        const float step = fadeDuration > 0 ? engine::Time::DeltaTime() / fadeDuration : 1.0f;
        if (group.Alpha() < 1)
            group.SetAlpha(std::min(1.0f, group.Alpha() + step));
        return;
    }
    verdel::SayDialog::UpdateAlpha();
}

// An empty label also ends the hold in UpdateAlpha, which keeps the dialog in view beside a menu
// only while the line has text.
void SayDialog::ClearStoryText()
{
    if (auto* label = GetComponentSet(currentSide_).dialogueText.Get(); label && !label->Text().empty())
        label->SetText("");
}

void SayDialog::SetCharacterName(const std::string& name, verdel::Color color)
{
    I18NText* label = GetComponentSet(currentSide_).characterNameText.Get();
    if (!label)
        return;
    label->SetText(stringSubstituter_.SubstituteStrings(name));
    // The speaker's colour, unless it would not read on the plate.
    label->SetTextColour(widgets::ReadableOn(color.rgba, widgets::CurrentTheme().colours.raised));
    label->ForceRebuild();
}

void SayDialog::Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                    bool stopVoiceover, bool waitForVO, std::shared_ptr<engine::AudioClip> voiceOverClip,
                    Action onComplete)
{
    StartRoutine(DoSay(std::move(text), clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO,
                       std::move(voiceOverClip), std::move(onComplete)));
}

// Towards the speaker (the middle for narration); the layout that is not current goes either way. True when
// a slide started.
bool SayDialog::SlideBackground()
{
    (currentSide_ == FacingDirection::Left ? rightComponents : leftComponents).Hide();
    auto* stage = engine::Port<StoryBackground>::Get();
    if (!stage)
        engine::Log::Error("Can't find SpriteDialog object.");
    engine::RectTransform* background =
        stage && stage->TweenBackground() ? stage->BackgroundImage() : nullptr;
    if (!background)
        return false;
    float target = -Settings::TweenDistance();
    if (currentSide_ == FacingDirection::Left)
        target = character_ ? Settings::TweenDistance() : 0;
    // The picture moves only as far as it reaches past the screen's sides, so that the ground never shows
    // in a strip beside it; one no wider than the screen stays put.
    if (const engine::RectTransform* screen = background->ParentRect())
    {
        // Half of the picture's scaled width beyond the screen. A picture 1200 wide on a screen of
        // 1080 leaves 60, so a target of 100 becomes 60; one 1000 wide gives -40, which is raised
        // to 0 and keeps it centred.
        const float spare =
            (background->Rect().size.x * background->LocalScale().x - screen->Rect().size.x) / 2;
        target = std::clamp(target, -std::max(spare, 0.0f), std::max(spare, 0.0f));
    }
    const glm::vec2 from = background->AnchoredPosition();
    // Already in place, as when the same side speaks again: returning false lets DoSay show the
    // layout without hiding it and waiting.
    if (from.x == target)
        return false;
    // The tween outlives this call, so it holds a handle and skips its step if the image is gone
    // by then. It reads y afresh each time and moves the picture sideways only.
    engine::Handle<engine::RectTransform> image(background);
    engine::Tweens::Value(from.x, target, Settings::TweenTime(),
                          [image](float x)
                          {
                              if (auto* rect = image.Get())
                                  rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                          })
        .SetEase(engine::Ease::InOutQuad);
    return true;
}

// Fits the current side's bubble to the text each time the writer's label is rebuilt.
void SayDialog::OnTextComponentRebuilt(ProgressiveI18NText& label)
{
    if (auto* bubble = GetComponentSet(currentSide_).backgroundController.Get())
        bubble->SetHeight(label.PreferredHeight(), 0.25f);
}

engine::Routine SayDialog::DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                                 bool stopVoiceover, bool waitForVO,
                                 std::shared_ptr<engine::AudioClip> voiceOverClip, Action onComplete)
{
    // Looked up on the first line and kept, so the rebuild handler is subscribed once and does not
    // pile up with every line.
    if (!storyWriter_)
    {
        storyWriter_ = dynamic_cast<StoryWriter*>(&GetWriter());
        if (!storyWriter_)
        {
            SmartDebug::LogError("[SayDialog.DoSay] Active Writer instance is not of type VeskWriter.");
            co_return;
        }
        rebuilt_ = storyWriter_->TextComponentRebuilt.Subscribe([this](ProgressiveI18NText& label)
                                                                { OnTextComponentRebuilt(label); });
    }
    // The assignment yields the flag itself, so this both sets it and binds it to the guard. The
    // flag is then cleared even if the routine is destroyed while it waits, which would otherwise
    // leave UpdateAlpha switched off.
    struct ProcessingGuard
    {
        bool& flag;
        ~ProcessingGuard() { flag = false; }
    } guard{isProcessingSay_ = true};
    if (auto* manager = GameplayManager::Instance())
        text = manager->Substitute(text);

    StoryWriter& writer = *storyWriter_;
    // Stops the previous line and gives the writer frames to wind down, so that two lines are
    // never written into it at once.
    while (writer.IsWriting() || writer.IsWaitingForInput())
    {
        writer.Stop();
        co_await engine::NextFrame{};
    }
    if (closeOtherDialogs)
        for (verdel::SayDialog* other : ActiveSayDialogs())
            if (other != this && &other->Owner() != &Owner())
                other->SetActive(false);
    Owner().SetActive(true);
    writer.Owner().SetActive(true);

    // The layout stays hidden for exactly as long as the slide takes, then appears with the
    // picture at rest. When nothing had to move, it is shown without a wait.
    if (SlideBackground())
    {
        GetComponentSet(currentSide_).Hide();
        co_await engine::WaitSeconds{Settings::TweenTime()};
    }
    GetComponentSet(currentSide_).Show();
    if (verdel::Character* speaker = character_.Get())
        if (CharacterDisplay* display = ChosenDisplay())
        {
            // A speaker that is no story character has nothing to draw.
            auto* shown = dynamic_cast<VeskCharacter*>(speaker);
            // A switchable speaker stands for the option picked in it, so that option is drawn;
            // until one is picked, the speaker itself is used if it can be drawn.
            if (auto* slot = dynamic_cast<SwitchableVeskCharacter*>(speaker))
                if (VeskCharacter* picked = slot->SelectedOption())
                    shown = picked;
            // A character on the left faces right, towards the other side, and one on the right
            // faces left. The entrance is allowed only when the speaker differs from the last one.
            display->Show(flowchart_.Get(), shown, previousSide_ != FacingDirection::Right,
                          !isCharacterContinuing_);
            if (shown)
                ShowExpression(*display, *shown);
        }
    Owner().SetActive(true);
    SetFadeWhenDone(fadeWhenDone);

    std::shared_ptr<engine::AudioClip> typingSound;
    // The clip is started for Hindi content only. Otherwise waitForVO is cleared, or the writer
    // would be told to wait for a voice that was not started here. The speaker's typing sound is
    // used when the line has no clip or voiceover is off.
    if (voiceOverClip && VoiceoverOn())
    {
        if (HindiContent())
            GetWriterAudio().OnVoiceover(voiceOverClip);
        else
            waitForVO = false;
    }
    else if (verdel::Character* speaking = SpeakingCharacter())
        typingSound = speaking->SoundEffect();

    writer.SetAttachedWriterAudio(&GetWriterAudio());
    // Cleared by hand rather than left to the guard, because the routine stays suspended in Write
    // for the whole line and UpdateAlpha has to work during that time.
    isProcessingSay_ = false;
    co_await writer.Write(std::move(text), clearPrevious, waitForInput, stopVoiceover, waitForVO,
                          std::move(typingSound), std::move(onComplete));
}

void SayDialog::Describe(engine::Type<SayDialog>& type)
{
    type.Base<verdel::SayDialog>();
}

} // namespace quillmere
