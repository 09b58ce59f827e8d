/*
 * Plays one clip and any number of overlapping one-shots through OpenAL sources, or on a clock of
 * its own when there is no device. An OpenAL name is valid only for the device generation it was
 * made in, so generation_ is compared, directly or in Heard(), before a name is used. The volume,
 * pitch, loop, mute and spatial setters store their value and pass it on through ApplySettings.
 * Update has to run every frame: it moves the silent clock, frees finished one-shots and notices
 * the end of the clip.
 */
#include "engine/media/audio_source.h"

#include "engine/base/time.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_device.h"
#include "engine/runtime/engine.h"
#include "engine/scene/transform.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>

namespace engine
{

AudioSource::~AudioSource()
{
    ReleaseDevice();
}

// Tries to open the device and drops the names of an earlier one. It can therefore zero source_,
// which is why callers test source_ again after it.
bool AudioSource::Heard()
{
    if (!AudioDevice::Open())
        return false;
    if (generation_ != AudioDevice::Generation())
    {
        // Sources of a closed device are gone with it.
        source_ = 0;
        for (auto& shot : oneShots_)
            shot.source = 0;
        generation_ = AudioDevice::Generation();
    }
    return true;
}

unsigned AudioSource::Source()
{
    if (!Heard())
        return 0;
    if (!source_)
    {
        ALuint name = 0;
        alGenSources(1, &name);
        source_ = name;
        ApplySettings();
    }
    return source_;
}

void AudioSource::ApplySettings()
{
    if (!source_ || generation_ != AudioDevice::Generation())
        return;
    alSourcef(source_, AL_GAIN, mute_ ? 0 : volume_);
    alSourcef(source_, AL_PITCH, pitch_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_SOURCE_RELATIVE, spatial_ ? AL_FALSE : AL_TRUE);
    // Relative to the listener, the zero position is the listener itself, so a source that is not
    // spatial sounds the same wherever the object is.
    glm::vec3 at = spatial_ ? GetTransform().Position() : glm::vec3(0);
    alSource3f(source_, AL_POSITION, at.x, at.y, at.z);
    for (auto& shot : oneShots_)
        ApplyOneShotGain(shot);
}

void AudioSource::ApplyOneShotGain(const OneShot& shot) const
{
    // At volume 0.5 and scale 0.8 the gain is 0.4; mute gives 0 and leaves both numbers alone.
    if (shot.source && generation_ == AudioDevice::Generation())
        alSourcef(shot.source, AL_GAIN, mute_ ? 0 : volume_ * shot.volumeScale);
}

void AudioSource::ReleaseDevice()
{
    // Names of a closed device no longer exist and must not be handed to the present one, where
    // the same number may belong to another source.
    if (generation_ != AudioDevice::Generation() || !AudioDevice::Open())
        return;
    for (auto& shot : oneShots_)
        if (shot.source)
        {
            ALuint name = shot.source;
            alSourceStop(name);
            alDeleteSources(1, &name);
        }
    if (source_)
    {
        ALuint name = source_;
        alSourceStop(name);
        alDeleteSources(1, &name);
        source_ = 0;
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == clip_)
        return;
    bool hadSource = source_ && Heard() && source_;
    if (hadSource)
    {
        // OpenAL does not delete a buffer that is still attached to a source, so it is taken off
        // while clip_ still holds the old clip.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    clip_ = std::move(clip);
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch)
{
    // The lower bound keeps the divisions by pitch_ in PlayOneShot and Update away from zero.
    pitch_ = std::max(pitch, 0.01f);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    ApplySettings();
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    ApplySettings();
}

void AudioSource::SetSpatial(bool spatial)
{
    spatial_ = spatial;
    ApplySettings();
}

void AudioSource::Play()
{
    if (!clip_)
        return;
    if (paused_)
    {
        UnPause();
        return;
    }
    // SetTime allows the very end of the clip; playing from there starts over.
    if (time_ >= clip_->Length())
        time_ = 0;
    playing_ = true;
    paused_ = false;
    if (unsigned source = Source())
    {
        // A buffer can be set only on a source that is neither playing nor paused, and the offset
        // counts within the buffer, so the order is stop, buffer, offset, play.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(clip_->BufferName()));
        ApplySettings();
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(time_));
        alSourcePlay(source);
    }
}

void AudioSource::Pause()
{
    if (!playing_ || paused_)
        return;
    // Read before paused_ is set, because Time() asks the device only while not paused.
    time_ = Time();
    paused_ = true;
    if (source_ && Heard() && source_)
        alSourcePause(source_);
}

void AudioSource::UnPause()
{
    if (!paused_)
        return;
    paused_ = false;
    // With the source gone, or never made, Play starts a new one at the time_ that Pause stored.
    if (source_ && Heard() && source_)
        alSourcePlay(source_);
    else if (Source())
        Play();
}

void AudioSource::Stop()
{
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (Heard())
    {
        // The main source is kept for the next Play; one-shot sources are deleted, as each serves
        // a single sound.
        if (source_)
            alSourceStop(source_);
        for (auto& shot : oneShots_)
            if (shot.source)
            {
                ALuint name = shot.source;
                alSourceStop(name);
                alDeleteSources(1, &name);
            }
    }
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const
{
    if (!playing_ || paused_)
        return false;
    if (source_ && generation_ == AudioDevice::Generation() && AudioDevice::Open())
    {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    return true;
}

float AudioSource::Time() const
{
    if (playing_ && !paused_ && source_ && generation_ == AudioDevice::Generation() && AudioDevice::Open())
    {
        ALfloat seconds = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return static_cast<float>(time_);
}

void AudioSource::SetTime(float seconds)
{
    float length = clip_ ? clip_->Length() : 0;
    time_ = std::clamp<double>(seconds, 0, length);
    if (playing_ && source_ && Heard() && source_)
        alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(time_));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip)
        return;
    // Without a device `remaining` counts unscaled seconds: a clip of 3 seconds at pitch 1.5 gets
    // 3 / 1.5 = 2.
    OneShot shot{std::move(clip), std::max(volumeScale, 0.0f), 0, 0};
    if (Heard())
    {
        ALuint name = 0;
        alGenSources(1, &name);
        shot.source = name;
        alSourcei(name, AL_BUFFER, static_cast<ALint>(shot.clip->BufferName()));
        // Pitch and position are set once here; later changes reach only the main source, while
        // volume and mute reach one-shots too.
        alSourcef(name, AL_PITCH, pitch_);
        alSourcei(name, AL_SOURCE_RELATIVE, spatial_ ? AL_FALSE : AL_TRUE);
        glm::vec3 at = spatial_ ? GetTransform().Position() : glm::vec3(0);
        alSource3f(name, AL_POSITION, at.x, at.y, at.z);
        ApplyOneShotGain(shot);
        alSourcePlay(name);
    }
    else
        shot.remaining = shot.clip->Length() / pitch_;
    oneShots_.push_back(std::move(shot));
}

int AudioSource::OneShotsPlaying() const
{
    return static_cast<int>(oneShots_.size());
}

void AudioSource::Update()
{
    bool heard = Heard();
    double step = engine::Time::UnscaledDeltaTime();
    std::erase_if(oneShots_,
                  [&](OneShot& shot)
                  {
                      if (!heard || !shot.source)
                      {
                          shot.remaining -= step;
                          Engine::FrameDueAt(Timeline::Unscaled,
                                             engine::Time::UnscaledTime() + shot.remaining);
                          return shot.remaining <= 0;
                      }
                      ALint state = AL_STOPPED;
                      alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
                      if (state == AL_PLAYING)
                          return false;
                      ALuint name = shot.source;
                      alDeleteSources(1, &name);
                      return true;
                  });
    if (!playing_ || paused_ || !clip_)
        return;
    // Whoever waits for the clip to end polls IsPlaying frame by frame.
    if (!loop_ && pitch_ > 0)
        Engine::FrameDueAt(Timeline::Unscaled,
                           engine::Time::UnscaledTime() + (clip_->Length() - Time()) / pitch_);
    if (heard && source_)
    {
        if (spatial_)
            ApplySettings();
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED)
        {
            playing_ = false;
            time_ = 0;
        }
        return;
    }
    // A step of 0.02 seconds at pitch 1.5 moves the play position by 0.03.
    time_ += step * pitch_;
    double length = clip_->Length();
    if (time_ < length)
        return;
    // Keeps the overshoot: 2.03 in a clip of 2 seconds goes on at 0.03. A clip of zero length
    // stops even when looped, since fmod by zero gives no number.
    if (loop_ && length > 0)
        time_ = std::fmod(time_, length);
    else
    {
        playing_ = false;
        time_ = 0;
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

} // namespace engine
