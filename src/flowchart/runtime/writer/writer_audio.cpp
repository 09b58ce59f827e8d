/*
 * Turns a writer's notifications into sound on one audio source. The handlers choose what that
 * source plays and set a target volume, and Update moves the real volume toward it frame by frame,
 * so that typing sounds fade instead of cutting off. While a voice-over holds the source, start,
 * pause, resume and glyph notifications leave it alone; Play and Stop release it.
 */
#include "flowchart/runtime/writer/writer_audio.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "flowchart/episode/asset_values.h"

#include <algorithm>

namespace verdel
{

void WriterAudio::Awake()
{
    if (!targetAudioSource)
    {
        targetAudioSource = Owner().GetComponent<engine::AudioSource>();
        if (!targetAudioSource)
            targetAudioSource = &Owner().AddComponent<engine::AudioSource>();
    }
    // Starts silent, so the first Play fades in.
    targetAudioSource->SetVolume(0);
}

void WriterAudio::Update()
{
    if (!targetAudioSource)
        return;
    // The step is clamped at the target: a frame of 0.02 s moves 0.1, so 0.95 goes to 1 and not to
    // 1.05.
    const float step = 5 * engine::Time::DeltaTime();
    const float current = targetAudioSource->Volume();
    if (current < targetVolume_)
        targetAudioSource->SetVolume(std::min(targetVolume_, current + step));
    else if (current > targetVolume_)
        targetAudioSource->SetVolume(std::max(targetVolume_, current - step));
}

void WriterAudio::Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!targetAudioSource)
        return;
    // With nothing to play, both checks return before any state changes, so a running sound or
    // voice-over goes on.
    if (audioMode == AudioMode::SoundEffect && !clip && !soundEffect)
        return;
    if (audioMode == AudioMode::Beeps && !clip && beepSounds.empty())
        return;
    playingVoiceover_ = false;
    targetAudioSource->SetVolume(0);
    targetVolume_ = volume;
    // A clip passed in wins over the mode; beeps are used only without one.
    if (clip || audioMode == AudioMode::SoundEffect)
    {
        targetAudioSource->SetClip(clip ? clip : soundEffect);
        targetAudioSource->SetLoop(loop);
        targetAudioSource->Play();
    }
    else
    {
        // Nothing sounds yet: the source is emptied and OnGlyph supplies the beeps.
        targetAudioSource->SetClip(nullptr);
        targetAudioSource->SetLoop(false);
        playBeeps_ = true;
    }
}

void WriterAudio::Pause()
{
    // Only fades; the source is not paused, so its clip keeps advancing.
    if (targetAudioSource)
        targetVolume_ = 0;
}

void WriterAudio::Resume()
{
    if (targetAudioSource)
        targetVolume_ = volume;
}

void WriterAudio::Stop()
{
    if (!targetAudioSource)
        return;
    // The source is not stopped outright: the clip fades out and, no longer looping, may run to
    // its end unheard.
    targetVolume_ = 0;
    targetAudioSource->SetLoop(false);
    playBeeps_ = false;
    playingVoiceover_ = false;
}

float WriterAudio::GetSecondsRemaining() const
{
    // A voice-over of 4 s at position 1.5 s gives 2.5; typing sounds count as 0.
    if (playingVoiceover_ && targetAudioSource && targetAudioSource->Clip())
        return std::max(0.0f, targetAudioSource->Clip()->Length() - targetAudioSource->Time());
    return 0;
}

void WriterAudio::OnInput()
{
    if (inputSound && targetAudioSource)
        targetAudioSource->PlayOneShot(inputSound);
}

void WriterAudio::OnStart(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!playingVoiceover_)
        Play(clip);
}

void WriterAudio::OnPause()
{
    if (!playingVoiceover_)
        Pause();
}

void WriterAudio::OnResume()
{
    if (!playingVoiceover_)
        Resume();
}

void WriterAudio::OnEnd(bool stopAudio)
{
    if (stopAudio)
        Stop();
}

void WriterAudio::OnGlyph()
{
    if (playingVoiceover_ || !playBeeps_ || beepSounds.empty() || !targetAudioSource)
        return;
    // Glyphs that arrive during a beep stay silent, so beeps never overlap however fast the text
    // runs.
    if (targetAudioSource->IsPlaying() || nextBeepTime_ >= engine::Time::RealtimeSinceStartup())
        return;
    auto beep = beepSounds[engine::Random::Range(0, static_cast<int>(beepSounds.size()))];
    targetAudioSource->SetClip(beep);
    // An empty slot leaves nextBeepTime_ as it was, so the next glyph may draw again at once.
    if (!beep)
        return;
    targetAudioSource->SetLoop(false);
    targetVolume_ = volume;
    targetAudioSource->Play();
    nextBeepTime_ = engine::Time::RealtimeSinceStartup() + beep->Length();
}

void WriterAudio::OnVoiceover(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!targetAudioSource)
        return;
    playingVoiceover_ = true;
    // Volume and target are set together, so the speech starts at full volume without a fade.
    targetAudioSource->SetVolume(volume);
    targetVolume_ = volume;
    targetAudioSource->SetLoop(false);
    targetAudioSource->SetClip(clip);
    targetAudioSource->Play();
}

void WriterAudio::Describe(engine::Type<WriterAudio>& type)
{
    type.Member("volume", &WriterAudio::volume)
        .Member("loop", &WriterAudio::loop)
        .Member("audioMode", &WriterAudio::audioMode)
        .Member("beepSounds", &WriterAudio::beepSounds)
        .Member("soundEffect", &WriterAudio::soundEffect)
        .Member("inputSound", &WriterAudio::inputSound);
}

} // namespace verdel
