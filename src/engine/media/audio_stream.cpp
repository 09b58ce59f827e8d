/*
 * Feeds blocks of 16-bit samples to one OpenAL source as a queue of buffers. Queue takes back the
 * buffers already played, fills one of them or a new one, and restarts the source if it has run
 * dry; Play and Pause set whether it may. The source is made only in the constructor, so a stream
 * built without a device, or whose device has since closed, stays silent.
 */
#include "engine/media/audio_stream.h"

#include "engine/media/audio_device.h"

#include <AL/al.h>
#include <algorithm>

namespace engine
{

AudioStream::AudioStream(int sampleRate, int channels) : rate_(sampleRate), channels_(channels == 1 ? 1 : 2)
{
    if (AudioDevice::Open())
    {
        ALuint name = 0;
        alGenSources(1, &name);
        source_ = name;
        generation_ = AudioDevice::Generation();
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        ApplyGain();
    }
}

AudioStream::~AudioStream()
{
    if (!source_ || generation_ != AudioDevice::Generation())
        return;
    ALuint name = source_;
    alSourceStop(name);
    // Stopping marks every queued buffer as processed, so Reclaim moves them all to spare_ and the
    // loop below deletes them; a buffer still queued could not be deleted.
    Reclaim();
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
    for (unsigned buffer : spare_)
    {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
}

void AudioStream::Reclaim()
{
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        spare_.push_back(buffer);
        // blockFrames_ runs in step with the OpenAL queue, whose buffers come back in the order
        // they went in.
        if (!blockFrames_.empty())
        {
            queuedFrames_ -= blockFrames_.front();
            blockFrames_.erase(blockFrames_.begin());
        }
    }
}

void AudioStream::Queue(std::span<const std::int16_t> samples)
{
    if (!source_ || generation_ != AudioDevice::Generation() || samples.empty())
        return;
    Reclaim();
    ALuint buffer = 0;
    if (spare_.empty())
        alGenBuffers(1, &buffer);
    else
    {
        buffer = spare_.back();
        spare_.pop_back();
    }
    // OpenAL copies the samples, so the span need not outlive the call.
    alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    // 2048 stereo samples are 1024 frames.
    std::size_t frames = samples.size() / channels_;
    blockFrames_.push_back(frames);
    queuedFrames_ += frames;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A stream that ran dry stops by itself; it starts again when sound arrives.
    if (playing_ && state != AL_PLAYING)
        alSourcePlay(source_);
}

void AudioStream::Play()
{
    playing_ = true;
    if (source_ && generation_ == AudioDevice::Generation())
        alSourcePlay(source_);
}

void AudioStream::Pause()
{
    playing_ = false;
    if (source_ && generation_ == AudioDevice::Generation())
        alSourcePause(source_);
}

void AudioStream::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioStream::SetMute(bool mute)
{
    mute_ = mute;
    ApplyGain();
}

void AudioStream::ApplyGain()
{
    if (source_ && generation_ == AudioDevice::Generation())
        alSourcef(source_, AL_GAIN, mute_ ? 0 : volume_);
}

float AudioStream::Buffered() const
{
    // 24000 frames at a rate of 48000 are 0.5 seconds; a rate of 0 gives 0 instead of a division
    // by zero.
    return rate_ ? static_cast<float>(queuedFrames_) / static_cast<float>(rate_) : 0;
}

} // namespace engine
