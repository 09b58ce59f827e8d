/*
 * Drives three audio sources, whose roles Awake hands out by their order on the object. A music
 * change either goes straight to Apply or waits in pending_ while a tween fades the old music out,
 * and the tween's completion then hands it to Apply. A filled pending_ is what marks a fade as
 * running, so PlayMusic and CancelSwitch both work through it. Ambiance and one-shot sounds act on
 * their own sources at once.
 */
#include "flowchart/runtime/music_manager.h"

#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tweens.h"

#include <cmath>
#include <utility>

namespace verdel
{

namespace
{
// Anything within 0.00001 of zero counts as zero, so a volume that a tween left a hair above 0 is
// still treated as silent.
bool NearlyZero(float value)
{
    return std::fabs(value) < 1e-5f;
}
} // namespace

void MusicManager::Reset()
{
    while (Owner().GetComponents<engine::AudioSource>().size() < 3)
        Owner().AddComponent<engine::AudioSource>();
}

void MusicManager::Awake()
{
    // Reset leaves at least three sources on the object, which the indexing below relies on.
    Reset();
    auto sources = Owner().GetComponents<engine::AudioSource>();
    audioSourceMusic_ = sources[0];
    audioSourceAmbiance_ = sources[1];
    audioSourceSoundEffect_ = sources[2];
}

void MusicManager::Start()
{
    if (audioSourceMusic_)
        audioSourceMusic_->SetLoop(true);
}

void MusicManager::Apply(const Switch& next)
{
    audioSourceMusic_->SetClip(next.clip);
    audioSourceMusic_->SetLoop(next.loop);
    audioSourceMusic_->SetTime(next.atTime);
    // The volume has to be set on each switch, because a fade leaves the source at 0.
    audioSourceMusic_->SetVolume(next.volume);
    audioSourceMusic_->Play();
}

void MusicManager::CancelSwitch()
{
    // With pending_ emptied, the fade's completion handler has nothing to apply. The volume stays
    // where the fade had brought it, so a caller that keeps the music playing must restore it.
    pending_.reset();
    if (fade_.IsActive())
        fade_.Cancel();
}

void MusicManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float fadeDuration,
                             float atTime, float volume)
{
    if (!audioSourceMusic_)
        return;
    const Switch next{clip, loop, atTime, volume};
    // A fade is already running, so only the clip that follows it changes. The fade keeps its
    // first duration and the new fadeDuration is not used.
    if (pending_)
    {
        if (audioSourceMusic_->Clip() == clip)
        {
            // The music still playing was asked for again: it stays, at its volume.
            CancelSwitch();
            audioSourceMusic_->SetVolume(volumeBeforeFade_);
        }
        else
            pending_ = next;
        return;
    }
    // A clip that is already set is not restarted, and its loop, time and volume stay as they
    // were.
    if (audioSourceMusic_->Clip() == clip)
        return;
    // With no fade time, or with the old music already silent, there is nothing to fade out.
    if (NearlyZero(fadeDuration) || NearlyZero(audioSourceMusic_->Volume()))
    {
        Apply(next);
        return;
    }
    pending_ = next;
    volumeBeforeFade_ = audioSourceMusic_->Volume();
    // The tween's functions hold a handle instead of the raw pointer, so they do nothing once the
    // source is destroyed.
    engine::Handle<engine::AudioSource> source(audioSourceMusic_);
    fade_ = engine::Tweens::To<float>(
                engine::Handle<engine::Object>(audioSourceMusic_),
                [source] { return source ? source->Volume() : 0.0f; },
                [source](float v)
                {
                    if (source)
                        source->SetVolume(v);
                },
                0.0f, fadeDuration)
                .OnComplete(
                    [this]
                    {
                        if (!pending_)
                            return;
                        // The request is copied out and pending_ cleared before Apply, so the next
                        // PlayMusic is not mistaken for one made during a fade.
                        const Switch due = *pending_;
                        pending_.reset();
                        Apply(due);
                    });
}

std::shared_ptr<engine::AudioClip> MusicManager::GetCurrentlyPlaying() const
{
    return audioSourceMusic_ ? audioSourceMusic_->Clip() : nullptr;
}

void MusicManager::StopMusic()
{
    // Without this, a running fade would start the waiting clip after the stop.
    CancelSwitch();
    if (!audioSourceMusic_)
        return;
    audioSourceMusic_->Stop();
    audioSourceMusic_->SetClip(nullptr);
}

void MusicManager::StopAmbiance()
{
    if (!audioSourceAmbiance_)
        return;
    audioSourceAmbiance_->Stop();
    audioSourceAmbiance_->SetClip(nullptr);
}

void MusicManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume)
{
    if (!audioSourceSoundEffect_ || NearlyZero(audioSourceSoundEffect_->Volume()))
        return;
    audioSourceSoundEffect_->PlayOneShot(clip, volume);
}

void MusicManager::PlayAmbianceSound(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float volume)
{
    // The test reads the source's present volume, not the one passed in: after SetSoundVolume(0),
    // new ambiance is dropped until that volume is raised.
    if (!audioSourceAmbiance_ || NearlyZero(audioSourceAmbiance_->Volume()))
        return;
    audioSourceAmbiance_->SetLoop(loop);
    audioSourceAmbiance_->SetClip(clip);
    audioSourceAmbiance_->SetVolume(volume);
    audioSourceAmbiance_->Play();
}

void MusicManager::SetAudioPitch(float pitch, float duration, Action onComplete)
{
    if (!audioSourceMusic_ || !audioSourceAmbiance_)
        return;
    auto setBoth = [music = engine::Handle<engine::AudioSource>(audioSourceMusic_),
                    ambiance = engine::Handle<engine::AudioSource>(audioSourceAmbiance_)](float value)
    {
        if (music)
            music->SetPitch(value);
        if (ambiance)
            ambiance->SetPitch(value);
    };
    if (NearlyZero(duration))
    {
        setBoth(pitch);
        if (onComplete)
            onComplete();
        return;
    }
    // One tween drives both sources from the music's pitch, so ambiance that had another pitch
    // takes over the music's value.
    engine::Tweens::Value(audioSourceMusic_->Pitch(), pitch, duration, setBoth)
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete(
            [onComplete = std::move(onComplete)]
            {
                if (onComplete)
                    onComplete();
            });
}

void MusicManager::SetAudioVolume(float volume, float duration, Action onComplete)
{
    if (!audioSourceAmbiance_)
        return;
    if (NearlyZero(duration))
    {
        if (onComplete)
            onComplete();
        audioSourceAmbiance_->SetVolume(volume);
        return;
    }
    engine::Handle<engine::AudioSource> ambiance(audioSourceAmbiance_);
    engine::Tweens::Value(audioSourceAmbiance_->Volume(), volume, duration,
                          [ambiance](float v)
                          {
                              if (ambiance)
                                  ambiance->SetVolume(v);
                          })
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete(
            [onComplete = std::move(onComplete)]
            {
                if (onComplete)
                    onComplete();
            });
}

void MusicManager::SetMusicVolume(float volume)
{
    if (audioSourceMusic_)
    {
        if (volume <= 0)
            audioSourceMusic_->SetMute(true);
        else if (volume >= 1)
            audioSourceMusic_->SetMute(false);
        else
            audioSourceMusic_->SetVolume(volume);
    }
    if (audioSourceSoundEffect_)
        audioSourceSoundEffect_->SetVolume(volume);
}

void MusicManager::SetSoundVolume(float volume)
{
    if (audioSourceAmbiance_)
        audioSourceAmbiance_->SetVolume(volume);
}

} // namespace verdel
