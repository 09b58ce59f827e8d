/*
 * Runs the story's audio commands. The music, ambiance and sound commands go through the music
 * manager from Music() and carry on without it when there is none, while ControlAudio works on a
 * source of its own. A command that does not wait calls Continue before OnEnter returns; one that
 * waits leaves that call to a routine or a fade's completion. Those later calls may come after an
 * object has been destroyed, so the callbacks hold handles and test them before use.
 */
#include "flowchart/runtime/commands/audio_commands.h"

#include "engine/base/random.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "flowchart/runtime/music_manager.h"
#include "flowchart/runtime/verdel_manager.h"

#include <algorithm>
#include <functional>

namespace verdel
{
namespace
{
// Fades the source's volume over the time, then runs `then`.
void FadeVolume(engine::AudioSource& source, float from, float to, float seconds, std::function<void()> then)
{
    // The tween outlives this call, so it holds a handle instead of the reference; once the source
    // is destroyed the steps do nothing.
    engine::Handle<engine::AudioSource> target(&source);
    engine::Tweens::Value(from, to, seconds,
                          [target](float v)
                          {
                              if (target)
                                  target->SetVolume(v);
                          })
        .SetTarget(engine::Handle<engine::Object>(&source))
        .OnComplete(std::move(then));
}
} // namespace

MusicManager* Music()
{
    VerdelManager* manager = VerdelManager::Instance();
    return manager ? manager->GetMusicManager() : nullptr;
}

void PlayMusic::OnEnter()
{
    // Without a clip the current music is left as it is. A negative start time is raised to 0, so
    // -2 plays from the beginning.
    if (MusicManager* music = Music(); music && musicClip)
        music->PlayMusic(musicClip, loop, fadeDuration, std::max(0.0f, atTime), volume);
    Continue();
}

void StopMusic::OnEnter()
{
    if (MusicManager* music = Music())
        music->StopMusic();
    Continue();
}

// Shared by the single and the random sound commands. A missing clip continues at once even when
// waiting was asked for, as there is no length to wait for.
void PlaySound::Play(const std::shared_ptr<engine::AudioClip>& clip)
{
    if (!clip)
    {
        Continue();
        return;
    }
    if (MusicManager* music = Music())
        music->PlaySound(clip, volume);
    // The wait is the clip's length, not the state of a playing source, so it lasts just as long
    // when there is no music manager.
    if (waitUntilFinished)
        StartRoutine(ContinueAfter(clip->Length()));
    else
        Continue();
}

engine::Routine PlaySound::ContinueAfter(double seconds)
{
    co_await engine::WaitSeconds{seconds};
    // Continue checks the executing flag itself, so a command no longer marked as executing by now
    // does not move its block on.
    Continue();
}

void PlaySound::OnEnter()
{
    Play(soundClip);
}

void PlayRandomSound::OnEnter()
{
    // An empty list gives a null clip, which Play answers by continuing in silence; it also keeps
    // the index away from an empty vector.
    Play(soundClips.empty() ? nullptr
                            : soundClips[engine::Random::Range(0, static_cast<int>(soundClips.size()))]);
}

void PlayAmbianceSound::OnEnter()
{
    if (MusicManager* music = Music(); music && soundClip)
        music->PlayAmbianceSound(soundClip, loop, volume);
    Continue();
}

void StopAmbiance::OnEnter()
{
    if (MusicManager* music = Music())
        music->StopAmbiance();
    Continue();
}

void SetAudioVolume::OnEnter()
{
    MusicManager* music = Music();
    // Without an ambiance source the fade is not started, so the command continues here, even if
    // it was set to wait.
    if (!music || !music->AmbianceSource())
    {
        Continue();
        return;
    }
    engine::Handle<SetAudioVolume> self(this);
    // The wait flag is copied when the fade starts, so changing the field during the fade cannot
    // cause a second Continue or lose the only one.
    music->SetAudioVolume(volume, fadeDuration,
                          [self, wait = waitUntilFinished]
                          {
                              if (wait && self)
                                  self->Continue();
                          });
    // The counterpart of the callback's test: a waiting command continues from the callback, any
    // other from here.
    if (!waitUntilFinished)
        Continue();
}

void SetAudioPitch::OnEnter()
{
    MusicManager* music = Music();
    // The pitch change needs both sources; with either one missing nothing changes and the story
    // goes on.
    if (!music || !music->MusicSource() || !music->AmbianceSource())
    {
        Continue();
        return;
    }
    engine::Handle<SetAudioPitch> self(this);
    music->SetAudioPitch(pitch, fadeDuration,
                         [self, wait = waitUntilFinished]
                         {
                             // The handle is tested because the command may be destroyed while the
                             // pitch is still fading.
                             if (wait && self)
                                 self->Continue();
                         });
    if (!waitUntilFinished)
        Continue();
}

// Moves a source held in the OLD field into the current one and clears it, so that a later enable
// does not undo a newer choice.
void ControlAudio::OnEnable()
{
    if (audioSourceOLD)
    {
        _audioSource.audioSourceVal = audioSourceOLD;
        audioSourceOLD = nullptr;
    }
}

// Looks at the source once a frame. A source destroyed while playing also ends the loop, so the
// block is not left waiting for it.
engine::Routine ControlAudio::WaitUntilStopped(engine::AudioSource* source)
{
    engine::Handle<engine::AudioSource> live(source);
    while (live && live->IsPlaying())
        co_await engine::NextFrame{};
    Continue();
}

void ControlAudio::StopOthersWithTag(const engine::AudioSource& source) const
{
    const std::string& tag = source.Owner().Tag();
    // Objects without a tag of their own share this one, so going on would stop all the untagged
    // sources together.
    if (tag == "Untagged")
        return;
    for (engine::AudioSource* other : engine::SceneManager::FindObjectsOfType<engine::AudioSource>())
    {
        if (other == &source || !other->Owner().CompareTag(tag))
            continue;
        // The same fadeDuration serves the other sources: with 0 they stop at once, with 2 they
        // fade from their current volume for two seconds and then stop. The new source does not
        // wait for them.
        if (fadeDuration <= 0)
        {
            other->Stop();
            continue;
        }
        engine::Handle<engine::AudioSource> fading(other);
        FadeVolume(*other, other->Volume(), 0, fadeDuration,
                   [fading]
                   {
                       if (fading)
                           fading->Stop();
                   });
    }
}

void ControlAudio::OnEnter()
{
    engine::AudioSource* source = _audioSource.Value();
    if (!source)
    {
        Continue();
        return;
    }
    if (control == ControlAudioType::PlayOnce || control == ControlAudioType::PlayLoop)
        StopOthersWithTag(*source);
    // Pausing and stopping set the volume too, so their fades start from endVolume: with 0.5 the
    // sound goes from 0.5 to 0. ChangeVolume is left out because its fade must start from the
    // current volume.
    if (control != ControlAudioType::ChangeVolume)
        source->SetVolume(endVolume);
    engine::Handle<engine::AudioSource> target(source);
    engine::Handle<ControlAudio> self(this);
    const bool wait = waitUntilFinished;
    // Takes the volume to its end, runs `then`, and after that continues the block if the command
    // waits. It does not continue for a command that does not wait; the end of OnEnter does.
    auto fade = [&](float from, float to, const std::function<void()>& then)
    {
        if (fadeDuration <= 0)
        {
            if (target)
                target->SetVolume(to);
            if (then)
                then();
            if (wait)
                Continue();
            return;
        }
        // The callback runs after OnEnter has returned, so it copies what it needs; the outer
        // lambda may capture by reference because it is called only within OnEnter.
        FadeVolume(*source, from, to, fadeDuration,
                   [then, self, wait]
                   {
                       if (then)
                           then();
                       if (wait && self)
                           self->Continue();
                   });
    };
    switch (control)
    {
    case ControlAudioType::PlayOnce:
        source->SetLoop(false);
        source->Play();
        // The routine takes over the Continue call. fadeDuration plays no part in this source's
        // own volume here.
        if (wait)
        {
            StartRoutine(WaitUntilStopped(source));
            return;
        }
        break;
    case ControlAudioType::PlayLoop:
        source->SetLoop(true);
        source->Play();
        // With endVolume 0.8 and a fade of 2 seconds, the tween runs from 0 to 0.8. Waiting here
        // means waiting for the fade-in, as a loop has no end; without a fade it continues at
        // once.
        if (fadeDuration > 0)
            fade(0, endVolume, {});
        else if (wait)
        {
            Continue();
            return;
        }
        break;
    case ControlAudioType::PauseLoop:
        // The pause comes after the fade, so the sound is not cut off. The volume stays at 0 until
        // something raises it; a later play command does so by setting endVolume first.
        fade(source->Volume(), 0,
             [target]
             {
                 if (target)
                     target->Pause();
             });
        break;
    case ControlAudioType::StopLoop:
        fade(source->Volume(), 0,
             [target]
             {
                 if (target)
                     target->Stop();
             });
        break;
    case ControlAudioType::ChangeVolume:
        fade(source->Volume(), endVolume, {});
        break;
    }
    // A waiting command has already continued or will do so from its routine or fade; a second
    // call here would move the block on too early.
    if (!wait)
        Continue();
}

void PlayMusic::Describe(engine::Type<PlayMusic>& type)
{
    type.Base<Command>()
        .Info("Audio", "Play Music")
        .Member("musicClip", &PlayMusic::musicClip)
        .Member("volume", &PlayMusic::volume)
        .Member("atTime", &PlayMusic::atTime)
        .Member("loop", &PlayMusic::loop)
        .Member("fadeDuration", &PlayMusic::fadeDuration);
}
void StopMusic::Describe(engine::Type<StopMusic>& type)
{
    type.Base<Command>().Info("Audio", "Stop Music");
}
void PlaySound::Describe(engine::Type<PlaySound>& type)
{
    type.Base<Command>()
        .Info("Audio", "Play Sound")
        .Member("soundClip", &PlaySound::soundClip)
        .Member("volume", &PlaySound::volume)
        .Member("waitUntilFinished", &PlaySound::waitUntilFinished);
}
void PlayRandomSound::Describe(engine::Type<PlayRandomSound>& type)
{
    // The list is registered under the singular name, so stored data must use soundClip. The base
    // is Command, not PlaySound, which is why the inherited volume and wait flag are registered
    // again.
    type.Base<Command>()
        .Info("Audio", "Play Random Sound")
        .Member("soundClip", &PlayRandomSound::soundClips)
        .Member("volume", &PlayRandomSound::volume)
        .Member("waitUntilFinished", &PlayRandomSound::waitUntilFinished);
}
void PlayAmbianceSound::Describe(engine::Type<PlayAmbianceSound>& type)
{
    type.Base<Command>()
        .Info("Audio", "Play Ambiance Sound")
        .Member("soundClip", &PlayAmbianceSound::soundClip)
        .Member("volume", &PlayAmbianceSound::volume)
        .Member("loop", &PlayAmbianceSound::loop);
}
void StopAmbiance::Describe(engine::Type<StopAmbiance>& type)
{
    type.Base<Command>().Info("Audio", "Stop Ambiance");
}
void SetAudioVolume::Describe(engine::Type<SetAudioVolume>& type)
{
    type.Base<Command>()
        .Info("Audio", "Set Audio Volume")
        .Member("volume", &SetAudioVolume::volume)
        .Member("fadeDuration", &SetAudioVolume::fadeDuration)
        .Member("waitUntilFinished", &SetAudioVolume::waitUntilFinished);
}
void SetAudioPitch::Describe(engine::Type<SetAudioPitch>& type)
{
    type.Base<Command>()
        .Info("Audio", "Set Audio Pitch")
        .Member("pitch", &SetAudioPitch::pitch)
        .Member("fadeDuration", &SetAudioPitch::fadeDuration)
        .Member("waitUntilFinished", &SetAudioPitch::waitUntilFinished);
}
void AudioSourceData::Describe(engine::Type<AudioSourceData>&) {}
void ControlAudio::Describe(engine::Type<ControlAudio>& type)
{
    type.Base<Command>()
        .Info("Audio", "Control Audio")
        .Member("control", &ControlAudio::control)
        .Member("_audioSource", &ControlAudio::_audioSource)
        .Member("startVolume", &ControlAudio::startVolume)
        .Member("endVolume", &ControlAudio::endVolume)
        .Member("fadeDuration", &ControlAudio::fadeDuration)
        .Member("waitUntilFinished", &ControlAudio::waitUntilFinished);
}

} // namespace verdel
