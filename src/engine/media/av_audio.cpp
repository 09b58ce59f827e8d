/*
 * Turns one audio stream of an opened container into 16-bit samples with FFmpeg's decoder and
 * resampler. Open picks the stream, opens its decoder and sets up the conversion; Decode then
 * feeds packets in and appends whatever comes out. Once flushed with a null packet, the decoder
 * takes no more until Reset.
 */
#include "engine/media/av_audio.h"

#include "engine/media/av_input.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace engine::detail
{

// The FFmpeg free functions accept null, so an Open that gives up halfway leaves nothing behind.
struct AvAudioDecoder::Codec
{
    AVCodecContext* context = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    ~Codec()
    {
        av_frame_free(&frame);
        swr_free(&resampler);
        avcodec_free_context(&context);
    }
};

// Defined here because Codec is complete only in this file, and unique_ptr needs that to delete
// it.
AvAudioDecoder::~AvAudioDecoder() = default;

std::unique_ptr<AvAudioDecoder> AvAudioDecoder::Open(AVFormatContext* format, std::string& error)
{
    const AVCodec* decoder = nullptr;
    int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
    {
        error = index == AVERROR_DECODER_NOT_FOUND ? "no decoder for its sound" : "no sound in it";
        return nullptr;
    }
    std::unique_ptr<AvAudioDecoder> self(new AvAudioDecoder());
    self->codec_ = std::make_unique<Codec>();
    self->stream_ = index;
    Codec& codec = *self->codec_;
    codec.context = avcodec_alloc_context3(decoder);
    if (int result = avcodec_parameters_to_context(codec.context, format->streams[index]->codecpar);
        result < 0)
    {
        error = AvError(result);
        return nullptr;
    }
    if (int result = avcodec_open2(codec.context, decoder, nullptr); result < 0)
    {
        error = AvError(result);
        return nullptr;
    }
    int sourceChannels = codec.context->ch_layout.nb_channels;
    if (codec.context->sample_rate <= 0 || sourceChannels <= 0)
    {
        error = "its sound has no sample rate or channels";
        return nullptr;
    }
    self->rate_ = codec.context->sample_rate;
    self->channels_ = sourceChannels == 1 ? 1 : 2;
    AVChannelLayout out{};
    av_channel_layout_default(&out, self->channels_);
    AVChannelLayout in{};
    // Some streams give only a channel count; the resampler then gets the usual layout for that
    // count.
    if (av_channel_layout_check(&codec.context->ch_layout) &&
        codec.context->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_copy(&in, &codec.context->ch_layout);
    else
        av_channel_layout_default(&in, sourceChannels);
    // Input and output rates are equal, so only the sample format and the number of channels
    // change.
    int result = swr_alloc_set_opts2(&codec.resampler, &out, AV_SAMPLE_FMT_S16, self->rate_, &in,
                                     codec.context->sample_fmt, self->rate_, 0, nullptr);
    // The resampler has its own copies of the layouts by now.
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (result < 0 || swr_init(codec.resampler) < 0)
    {
        error = "its sound cannot be converted";
        return nullptr;
    }
    codec.frame = av_frame_alloc();
    return self;
}

bool AvAudioDecoder::Decode(const AVPacket* packet, std::vector<std::int16_t>& samples, std::string& error)
{
    Codec& codec = *codec_;
    // Sending again after the flush gives AVERROR_EOF, which is no error here.
    int sent = avcodec_send_packet(codec.context, packet);
    if (sent < 0 && sent != AVERROR_EOF && sent != AVERROR(EAGAIN))
    {
        error = AvError(sent);
        return false;
    }
    while (true)
    {
        int received = avcodec_receive_frame(codec.context, codec.frame);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
        {
            error = AvError(received);
            return false;
        }
        // An upper bound, so the vector is grown first and cut to the true count afterwards: room
        // for 1040 stereo frames adds 2080 values, and 1024 converted frames leave 2048 of them.
        int room = swr_get_out_samples(codec.resampler, codec.frame->nb_samples);
        std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(room) * channels_);
        auto* target = reinterpret_cast<std::uint8_t*>(samples.data() + at);
        int converted = swr_convert(codec.resampler, &target, room,
                                    const_cast<const std::uint8_t**>(codec.frame->extended_data),
                                    codec.frame->nb_samples);
        // Only now, as the conversion reads the frame's data.
        av_frame_unref(codec.frame);
        if (converted < 0)
        {
            // Takes back the room just added; what earlier frames gave stays in `samples`.
            samples.resize(at);
            error = AvError(converted);
            return false;
        }
        samples.resize(at + static_cast<std::size_t>(converted) * channels_);
    }
}

void AvAudioDecoder::Reset()
{
    // Drops what the decoder still holds from before the seek and lets it take packets again after
    // a flush.
    avcodec_flush_buffers(codec_->context);
}

} // namespace engine::detail
