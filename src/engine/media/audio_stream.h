#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

// Sound that arrives as it is decoded (a video's), played through the device in queued blocks. Silent
// without a device: queued samples are dropped. Main thread only.
class AudioStream
{
public:
    AudioStream(int sampleRate, int channels);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    void Queue(std::span<const std::int16_t> samples);
    void Play();
    void Pause();
    void SetVolume(float volume);
    void SetMute(bool mute);
    // Seconds queued and not yet heard.
    float Buffered() const;

private:
    void Reclaim();
    void ApplyGain();

    int rate_;
    int channels_;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    unsigned source_ = 0;
    unsigned generation_ = 0;
    std::vector<unsigned> spare_;
    std::size_t queuedFrames_ = 0;
    std::vector<std::size_t> blockFrames_;
};

} // namespace engine
