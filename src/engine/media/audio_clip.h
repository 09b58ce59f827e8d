#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A decoded sound: interleaved 16-bit samples, mono or stereo, at its own rate. Decoding is plain work, safe
// on any thread; the sound device's buffer is made on the main thread when the clip is first played.
class AudioClip
{
public:
    // Any format the decoder knows (WAV, Ogg Vorbis, MP3, ...). Damaged data logs an error naming `name` and
    // answers null.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes);
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return channels_ ? samples_.size() / channels_ : 0; }
    // Seconds.
    float Length() const { return rate_ ? static_cast<float>(FrameCount()) / static_cast<float>(rate_) : 0; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }

    // The device's buffer of the clip; 0 while silent.
    unsigned BufferName() const;

private:
    AudioClip(std::string name, int rate, int channels, std::vector<std::int16_t> samples);

    std::string name_;
    int rate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    mutable unsigned buffer_ = 0;
    mutable unsigned bufferGeneration_ = 0;
};

} // namespace engine
