/*
 * Makes clips from encoded sound or raw samples, and hands their samples to OpenAL when a buffer
 * is first asked for. FromFile reads the whole file and passes it to FromBytes, which decodes it
 * through FFmpeg; refusals are logged and answer null. The samples stay in memory, so a clip can
 * be uploaded again after the device was closed and reopened.
 */
#include "engine/media/audio_clip.h"

#include "engine/base/log.h"
#include "engine/media/audio_device.h"
#include "engine/media/av_audio.h"
#include "engine/media/av_input.h"

#include <AL/al.h>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

// FFmpeg's headers are plain C; without this their functions would get C++ linkage and not link.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace engine
{
namespace
{
std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& reason)
{
    Log::Error(fmt::format("Sound '{}' cannot be read: {}", name, reason));
    return nullptr;
}
} // namespace

AudioClip::AudioClip(std::string name, int rate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      rate_(rate),
      channels_(channels),
      samples_(std::move(samples))
{
}

AudioClip::~AudioClip()
{
    // The device's generation grows on each opening and closing. A buffer made at generation 2
    // belongs to a device that is gone once Close makes it 3, and its number may by then name
    // another clip's buffer.
    if (buffer_ && bufferGeneration_ == AudioDevice::Generation())
    {
        ALuint name = buffer_;
        alDeleteBuffers(1, &name);
    }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples)
{
    if (sampleRate <= 0 || (channels != 1 && channels != 2))
        return Refuse(name, "it needs a sample rate and one or two channels");
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes)
{
    if (bytes.empty())
        return Refuse(name, "it is empty");
    std::string error;
    auto input = detail::AvInput::FromBytes(std::move(bytes), error);
    if (!input)
        return Refuse(name, error);
    auto decoder = detail::AvAudioDecoder::Open(input->Format(), error);
    if (!decoder)
        return Refuse(name, error);
    std::vector<std::int16_t> samples;
    AVPacket* packet = av_packet_alloc();
    int read = 0;
    bool good = true;
    while ((read = av_read_frame(input->Format(), packet)) >= 0 && good)
    {
        // Packets of other streams, such as cover art, are skipped, but their data is released all
        // the same.
        if (packet->stream_index == decoder->StreamIndex())
            good = decoder->Decode(packet, samples, error);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // The end of the file is the one normal way out of the loop; any other read error refuses the
    // clip. A decoding error keeps its own text.
    if (good && read != AVERROR_EOF)
    {
        good = false;
        error = detail::AvError(read);
    }
    // The null packet marks the end of the stream, so that samples the decoder still holds come
    // out.
    if (good)
        good = decoder->Decode(nullptr, samples, error);
    if (!good)
        return Refuse(name, error);
    if (samples.empty())
        return Refuse(name, "it holds no sound");
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), decoder->SampleRate(), decoder->Channels(), std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Refuse(path.string(), "the file cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromBytes(path.string(), std::move(bytes));
}

unsigned AudioClip::BufferName() const
{
    if (!AudioDevice::Open())
        return 0;
    if (buffer_ && bufferGeneration_ == AudioDevice::Generation())
        return buffer_;
    ALuint name = 0;
    alGenBuffers(1, &name);
    // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
    // OpenAL copies them.
    alBufferData(name, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(std::int16_t)), rate_);
    buffer_ = name;
    bufferGeneration_ = AudioDevice::Generation();
    return buffer_;
}

} // namespace engine
