/*
 * Types a line into a progressive label. Write sets or extends the text, announces the start,
 * waits for the end of the frame and raises TextComponentRebuilt, and only then counts the glyphs
 * it reveals. Input or the exit flag ends the reveal early, after which the line is shown whole,
 * waits for input if asked, and completes.
 */
#include "playback/dialog/story_writer.h"

#include "core/logging/smart_debug.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "text/engine/progressive_i18n_text.h"

namespace quillmere
{

void StoryWriter::Awake()
{
    Writer::Awake();
    if (targetTextObject)
        if (auto* label = targetTextObject->GetComponent<ProgressiveI18NText>())
            dialogueText_ = label;
}

engine::Routine StoryWriter::Write(std::string content, bool clear, bool waitForInput, bool stopAudio,
                                   bool waitForVO, std::shared_ptr<engine::AudioClip> audioClip,
                                   Action onComplete)
{
    (void)waitForVO;
    ProgressiveI18NText* label = dialogueText_.Get();
    if (!label)
    {
        // Still completes, so that a caller waiting for onComplete is not left hanging.
        SmartDebug::LogError("Can't find text component");
        if (onComplete)
            onComplete();
        co_return;
    }
    int start = 1;
    if (clear)
    {
        label->SetText(content);
        label->SetProgress(0);
    }
    else
    {
        const int before = label->GlyphLength();
        label->SetText(label->Text() + content);
        label->ForceRebuild();
        const int after = label->GlyphLength();
        // Keeps what was already shown: 10 glyphs extended to 15 resume at 10/15, and the loop
        // runs for 14 and 15.
        label->SetProgress(after > 0 ? float(before) / float(after) : 0);
        // Not `before`: an extension shows in two steps.
        start = after - 1;
    }
    exitFlag_ = false;
    isWriting_ = true;
    LineGuard line{*this};
    NotifyStart(audioClip);
    Owner().SetActive(true);
    label->ForceRebuild();
    co_await engine::EndOfFrame{};
    // The label may go away during a wait, so it is checked again after each one.
    engine::Handle<ProgressiveI18NText> text(label);
    if (text)
        TextComponentRebuilt.Raise(*text);
    const int length = text ? text->GlyphLength() : 0;
    const float speed = writingSpeed > 0 ? writingSpeed : 60;
    float progress = text ? text->Progress() : 1;
    for (int i = start; i <= length && !inputFlag_ && !exitFlag_ && text; ++i)
    {
        text->SetProgress(progress);
        progress += 1.0f / float(length);
        co_await engine::WaitSeconds{1.0f / speed};
    }
    if (text)
    {
        // The loop stops one step short, at 19/20 for a fresh line of 20 glyphs, or sooner when
        // cut off.
        text->SetProgress(1);
        text->ForceRebuild();
    }
    if (waitForInput)
        co_await DoWaitForInput(false);
    inputFlag_ = false;
    exitFlag_ = false;
    isWaitingForInput_ = false;
    isWriting_ = false;
    line.ended = true;
    NotifyEnd(stopAudio);
    if (onComplete)
        onComplete();
}

void StoryWriter::Describe(engine::Type<StoryWriter>& type)
{
    type.Base<verdel::Writer>();
}

} // namespace quillmere
