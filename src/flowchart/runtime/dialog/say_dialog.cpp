/*
 * Shows a line of story text with its speaker and drives the dialog's fade. Say starts DoSay as a
 * routine, which ends any earlier line, shows the dialog and waits on the writer. Meanwhile
 * LateUpdate polls the writer each frame to choose the alpha and show the continue button. The
 * list of woken dialogs, the active dialog and the speaking character are shared by all dialogs.
 * Awake must come before any name or story text is set, since it binds the text adapters.
 */
#include "flowchart/runtime/dialog/say_dialog.h"

#include "engine/base/time.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/stage/stage.h"
#include "flowchart/runtime/writer/writer.h"
#include "flowchart/runtime/writer/writer_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace verdel
{

namespace
{
std::vector<SayDialog*>& Woken()
{
    // Holds plain pointers: Awake adds a dialog and OnDestroy removes it, which keeps the entries
    // valid.
    static std::vector<SayDialog*> dialogs;
    return dialogs;
}
engine::Handle<SayDialog>& Active()
{
    static engine::Handle<SayDialog> active;
    return active;
}
engine::Handle<Character>& Speaking()
{
    static engine::Handle<Character> speaking;
    return speaking;
}
bool NearlyZero(float value)
{
    return std::fabs(value) < 1e-5f;
}
} // namespace

SayDialog* SayDialog::ActiveSayDialog()
{
    return Active().Get();
}
void SayDialog::SetActiveSayDialog(SayDialog* dialog)
{
    Active() = dialog;
}
Character* SayDialog::SpeakingCharacter()
{
    return Speaking().Get();
}
const std::vector<SayDialog*>& SayDialog::ActiveSayDialogs()
{
    return Woken();
}

SayDialog* SayDialog::GetSayDialog()
{
    if (!Active())
    {
        // Only woken dialogs are considered; one that has never woken is not searched for, and a
        // new one is made instead.
        if (!Woken().empty())
            Active() = Woken().front();
        else if (engine::GameObject* made = engine::Prefabs::Instantiate("Prefabs/SayDialog"))
        {
            made->SetActive(false);
            made->SetName("SayDialog");
            Active() = made->GetComponentInChildren<SayDialog>(true);
        }
    }
    return Active().Get();
}

void SayDialog::StopPortraitTweens()
{
    for (Character* character : Character::ActiveCharacters())
    {
        PortraitState& state = character->State();
        engine::UiImage* image = state.portraitImage.Get();
        // Portraits that are not moving or fading are left exactly as they are.
        if (!image || !engine::Tweens::IsTweening(image->Owner()))
            continue;
        // Cancelling leaves the portrait part of the way, so its position and colour are then set
        // from the recorded state. A dimmed portrait ends at half grey, any other at full white.
        engine::Tweens::CancelAll(image->Owner());
        if (state.position)
            Stage::PlaceAt(*image, state.position.Get());
        image->SetColour(state.dimmed ? glm::vec4(0.5f, 0.5f, 0.5f, 1) : glm::vec4(1));
    }
}

void SayDialog::Awake()
{
    if (std::find(Woken().begin(), Woken().end(), this) == Woken().end())
        Woken().push_back(this);
    // A label takes precedence over the plain game object when both are set; the story text below
    // follows the same rule.
    nameTextAdapter_.InitFromGameObject(nameText ? &nameText->Owner() : nameTextGO);
    storyTextAdapter_.InitFromGameObject(storyText ? &storyText->Owner() : storyTextGO);
}

void SayDialog::OnDestroy()
{
    Woken().erase(std::remove(Woken().begin(), Woken().end(), this), Woken().end());
}

engine::RectTransform* SayDialog::StoryTextRectTrans() const
{
    engine::GameObject* object = storyText ? &storyText->Owner() : storyTextGO;
    return object ? dynamic_cast<engine::RectTransform*>(&object->GetTransform()) : nullptr;
}

Writer& SayDialog::GetWriter()
{
    // Looked up on first use and added to the object if absent, then kept, so callers get a
    // reference and need no null check. The canvas group and writer audio getters work the same
    // way.
    if (!writer_)
    {
        writer_ = Owner().GetComponent<Writer>();
        if (!writer_)
            writer_ = &Owner().AddComponent<Writer>();
    }
    return *writer_;
}

engine::CanvasGroup& SayDialog::GetCanvasGroup()
{
    if (!canvasGroup_)
    {
        canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
        if (!canvasGroup_)
            canvasGroup_ = &Owner().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup_;
}

WriterAudio& SayDialog::GetWriterAudio()
{
    if (!writerAudioComponent_)
    {
        writerAudioComponent_ = Owner().GetComponent<WriterAudio>();
        if (!writerAudioComponent_)
            writerAudioComponent_ = &Owner().AddComponent<WriterAudio>();
    }
    return *writerAudioComponent_;
}

void SayDialog::Start()
{
    // Starts transparent so that the first line fades in. A name or picture set before this point
    // is kept, as the checks below show.
    GetCanvasGroup().SetAlpha(0);
    if (NameText().empty())
        SetCharacterName("", Color{});
    if (!currentCharacterImage_)
        SetCharacterImage(nullptr);
}

void SayDialog::LateUpdate()
{
    UpdateAlpha();
    if (continueButton)
        continueButton->Owner().SetActive(GetWriter().IsWaitingForInput());
}

void SayDialog::UpdateAlpha()
{
    // While writing, the target is opaque and the cool-down is held at 0.1 s. Once writing stops,
    // frames of 0.05 s use it up in two steps and the third frame sets the target to 0. The timer
    // runs down even without fadeWhenDone_, so setting that flag later starts the fade without a
    // further delay.
    if (GetWriter().IsWriting())
    {
        targetAlpha_ = 1;
        fadeCoolDownTimer_ = 0.1f;
    }
    else if (fadeWhenDone_ && NearlyZero(fadeCoolDownTimer_))
        targetAlpha_ = 0;
    else
        fadeCoolDownTimer_ = std::max(0.0f, fadeCoolDownTimer_ - engine::Time::DeltaTime());
    engine::CanvasGroup& group = GetCanvasGroup();
    // With no duration the alpha jumps to its target; this also keeps the division below from
    // dividing by zero.
    if (fadeDuration <= 0)
    {
        group.SetAlpha(targetAlpha_);
        return;
    }
    const float step = engine::Time::DeltaTime() / fadeDuration;
    float alpha = group.Alpha();
    // The step is clamped at the target so the alpha cannot overshoot. With a duration of 0.25 s
    // and frames of 0.05 s each step is 0.2, so a full fade takes five frames.
    alpha =
        alpha < targetAlpha_ ? std::min(targetAlpha_, alpha + step) : std::max(targetAlpha_, alpha - step);
    group.SetAlpha(alpha);
    // Only a fade-out hides the dialog: a frame without time passing leaves a fade-in where it was.
    if (alpha <= 0 && targetAlpha_ <= 0)
        Owner().SetActive(false);
}

void SayDialog::SetActive(bool active)
{
    Owner().SetActive(active);
}

void SayDialog::SetCharacter(Character* character)
{
    if (!character)
    {
        if (characterImage)
            characterImage->Owner().SetActive(false);
        if (nameText || nameTextGO)
            SetNameText("");
        Speaking() = nullptr;
        return;
    }
    // Compared before the new speaker is stored. The stages are dimmed only on a change, so
    // several lines in a row from one character do not repeat it.
    const bool changed = Speaking() != character;
    Speaking() = character;
    if (changed)
        for (Stage* stage : Stage::ActiveStages())
            if (stage->dimPortraits)
                stage->DimNonSpeakingPortraits(character);
    std::string name = character->NameText();
    // A character without a display name is shown under its object's name.
    if (name.empty())
        name = character->GetObjectName();
    SetCharacterName(name, character->NameColor());
}

void SayDialog::SetCharacterName(const std::string& name, Color color)
{
    if (!nameTextAdapter_.HasTextObject())
        return;
    // Placeholders in the name are replaced first, so a name can come from a variable.
    SetNameText(stringSubstituter_.SubstituteStrings(name));
    nameTextAdapter_.SetTextColor(color.rgba);
}

void SayDialog::SetCharacterImage(std::shared_ptr<engine::Sprite> image)
{
    if (!characterImage)
        return;
    engine::RectTransform* story = StoryTextRectTrans();
    if (image)
    {
        characterImage->SetOverrideSprite(image);
        characterImage->Owner().SetActive(true);
        currentCharacterImage_ = std::move(image);
    }
    else
    {
        characterImage->Owner().SetActive(false);
        // A width of zero means no picture has narrowed the text yet, so there is no starting
        // layout to restore.
        if (story && !NearlyZero(startStoryTextWidth_))
            story->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, startStoryTextInset_,
                                                 startStoryTextWidth_);
    }
    if (fitTextWithImage && story && characterImage->Owner().ActiveSelf())
    {
        // The starting layout is recorded once, before the first narrowing. Reading it again later
        // would take the narrowed width as the start, and the text would shrink with each picture.
        if (NearlyZero(startStoryTextWidth_))
        {
            startStoryTextWidth_ = story->Size().x;
            startStoryTextInset_ = story->OffsetMin().x;
        }
        const float imageWidth = characterImage->Rect().Size().x;
        // The text is pinned to the side away from the picture. With a starting width of 800 and a
        // picture 200 wide, text to the left of the picture keeps the left edge and becomes 600
        // wide.
        const auto edge = story->AnchoredPosition().x < characterImage->Rect().AnchoredPosition().x
                              ? engine::RectTransform::Edge::Left
                              : engine::RectTransform::Edge::Right;
        story->SetInsetAndSizeFromParentEdge(edge, startStoryTextInset_, startStoryTextWidth_ - imageWidth);
    }
}

void SayDialog::Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                    bool stopVoiceover, bool waitForVO, std::shared_ptr<engine::AudioClip> voiceOverClip,
                    Action onComplete)
{
    StartRoutine(DoSay(std::move(text), clearPrevious, waitForInput, fadeWhenDone, stopVoiceover, waitForVO,
                       std::move(voiceOverClip), std::move(onComplete)));
}

engine::Routine SayDialog::DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                                 bool stopVoiceover, bool waitForVO,
                                 std::shared_ptr<engine::AudioClip> voiceOverClip, Action onComplete)
{
    Writer& writer = GetWriter();
    if (writer.IsWriting() || writer.IsWaitingForInput())
    {
        // The writer may need some frames to wind down, so the new line waits until it is neither
        // writing nor waiting for input.
        writer.Stop();
        while (writer.IsWriting() || writer.IsWaitingForInput())
            co_await engine::NextFrame{};
    }
    if (closeOtherDialogs)
        for (SayDialog* other : Woken())
            if (&other->Owner() != &Owner())
                other->SetActive(false);
    Owner().SetActive(true);
    fadeWhenDone_ = fadeWhenDone;
    std::shared_ptr<engine::AudioClip> typingSound;
    // A voice-over takes the place of the speaker's typing sound. With neither a clip nor a
    // speaker the typing sound stays null.
    if (voiceOverClip)
        GetWriterAudio().OnVoiceover(voiceOverClip);
    else if (Character* speaker = SpeakingCharacter())
        typingSound = speaker->SoundEffect();
    writer.SetAttachedWriterAudio(writerAudio);
    // The line is written as a part of this dialog's routine, so that clearing or stopping the dialog ends
    // it.
    co_await writer.Write(std::move(text), clearPrevious, waitForInput, stopVoiceover, waitForVO,
                          std::move(typingSound), std::move(onComplete));
}

void SayDialog::Stop()
{
    // Once the writer is idle, UpdateAlpha sees this flag and fades the dialog out, even if the
    // line asked to stay.
    fadeWhenDone_ = true;
    GetWriter().Stop();
}

void SayDialog::Clear()
{
    // Empties the text and ends the routine of the current line; the alpha and the fade flag stay
    // as they were.
    ClearStoryText();
    StopAllRoutines();
}

void SayDialog::Describe(engine::Type<SayDialog>& type)
{
    type.Member("fadeDuration", &SayDialog::fadeDuration)
        .Member("fitTextWithImage", &SayDialog::fitTextWithImage)
        .Member("closeOtherDialogs", &SayDialog::closeOtherDialogs);
}

} // namespace verdel
