#pragma once

// The media folder's own FFmpeg plumbing, shared by its .cpp files; not for use outside this folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVPacket;

namespace engine::detail
{

// Decodes one audio stream of a container into interleaved 16-bit samples at the stream's rate, mono or
// stereo (more channels are mixed down to two).
class AvAudioDecoder
{
public:
    ~AvAudioDecoder();
    AvAudioDecoder(const AvAudioDecoder&) = delete;
    AvAudioDecoder& operator=(const AvAudioDecoder&) = delete;

    // The best audio stream; null with `error` set when there is none or it cannot be decoded.
    static std::unique_ptr<AvAudioDecoder> Open(AVFormatContext* format, std::string& error);

    int StreamIndex() const { return stream_; }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }

    // Appends what a packet of this stream holds; null flushes the decoder at the end. False on bad data.
    bool Decode(const AVPacket* packet, std::vector<std::int16_t>& samples, std::string& error);
    // After a seek.
    void Reset();

private:
    AvAudioDecoder() = default;
    struct Codec;
    std::unique_ptr<Codec> codec_;
    int stream_ = -1;
    int rate_ = 0;
    int channels_ = 0;
};

} // namespace engine::detail
