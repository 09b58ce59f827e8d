/*
 * Encodes a test video with FFmpeg whose frames can be told apart by their grey level.
 * WriteTestVideo sets up the muxer and one encoder per stream, writes the header, then sends
 * picture and sound frames in turn. After each frame Drain moves the finished packets from the
 * encoder into the file. At the end both encoders are flushed before the trailer is written.
 */
#include "video_fixture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// FFmpeg's headers are plain C; without this the linker would look for C++ names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace media_tests
{
namespace
{

// Writes the packets the encoder has ready and stops when it wants more input or is finished.
// False means that a write failed.
bool Drain(AVCodecContext* codec, AVStream* stream, AVFormatContext* output)
{
    AVPacket* packet = av_packet_alloc();
    bool good = true;
    while (avcodec_receive_packet(codec, packet) == 0)
    {
        // The encoder counts in its own time base, while the muxer may have chosen another for the
        // stream when the header was written.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The write stands left of `&& good`, so it still happens after an earlier failure.
        good = av_interleaved_write_frame(output, packet) >= 0 && good;
    }
    av_packet_free(&packet);
    return good;
}

} // namespace

std::string WriteTestVideo(const std::filesystem::path& path, int frames, int fps, bool withSound)
{
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, "avi", path.c_str()) < 0)
        return "no AVI muxer";
    const AVCodec* jpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!jpeg)
        return "no Motion JPEG encoder";
    AVStream* pictures = avformat_new_stream(output, nullptr);
    AVCodecContext* video = avcodec_alloc_context3(jpeg);
    video->width = 32;
    video->height = 32;
    video->time_base = {1, fps};
    video->framerate = {fps, 1};
    // Full-range YUV, so the luma byte is the grey level itself.
    video->pix_fmt = AV_PIX_FMT_YUVJ420P;
    video->color_range = AVCOL_RANGE_JPEG;
    if (avcodec_open2(video, jpeg, nullptr) < 0)
        return "the Motion JPEG encoder does not open";
    avcodec_parameters_from_context(pictures->codecpar, video);
    pictures->time_base = video->time_base;

    AVCodecContext* audio = nullptr;
    AVStream* sound = nullptr;
    if (withSound)
    {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        sound = avformat_new_stream(output, nullptr);
        audio = avcodec_alloc_context3(pcm);
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        audio->sample_rate = 8000;
        av_channel_layout_default(&audio->ch_layout, 1);
        audio->time_base = {1, 8000};
        if (avcodec_open2(audio, pcm, nullptr) < 0)
            return "the PCM encoder does not open";
        avcodec_parameters_from_context(sound->codecpar, audio);
        sound->time_base = audio->time_base;
    }
    // The streams and their codec parameters have to be complete before the header is written.
    if (avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(output, nullptr) < 0)
        return "the file cannot be written";

    AVFrame* frame = av_frame_alloc();
    frame->format = video->pix_fmt;
    frame->width = 32;
    frame->height = 32;
    av_frame_get_buffer(frame, 0);
    bool good = true;
    // At 10 fps this is 800 samples, the sound of one picture.
    int samplesPerFrame = 8000 / fps;
    for (int i = 0; i < frames; ++i)
    {
        // The encoder may still hold the previous picture's buffer, which must not be overwritten.
        av_frame_make_writable(frame);
        for (int plane = 0; plane < 3; ++plane)
        {
            // In 4:2:0 the two colour planes have half the width and height. Each plane is square,
            // so `rows` is also the width to fill.
            int rows = plane == 0 ? 32 : 16;
            // Rows lie linesize bytes apart, which may exceed the width. Colour at 128 is neutral.
            // GreyOf(6) is 240 and GreyOf(7) is 275, so only frames 0 to 6 fit in a byte.
            for (int y = 0; y < rows; ++y)
                std::fill_n(frame->data[plane] + static_cast<std::ptrdiff_t>(y) * frame->linesize[plane],
                            rows, static_cast<std::uint8_t>(plane == 0 ? GreyOf(i) : 128));
        }
        frame->pts = i;
        good = avcodec_send_frame(video, frame) >= 0 && Drain(video, pictures, output) && good;
        if (audio)
        {
            AVFrame* tone = av_frame_alloc();
            tone->format = AV_SAMPLE_FMT_S16;
            tone->sample_rate = 8000;
            av_channel_layout_default(&tone->ch_layout, 1);
            tone->nb_samples = samplesPerFrame;
            av_frame_get_buffer(tone, 0);
            auto* samples = reinterpret_cast<std::int16_t*>(tone->data[0]);
            for (int s = 0; s < samplesPerFrame; ++s)
                samples[s] = static_cast<std::int16_t>(s % 16 < 8 ? 6000 : -6000);
            // Counted in samples: at 10 fps picture 2 starts at 1600, which is 0.2 s.
            tone->pts = static_cast<std::int64_t>(i) * samplesPerFrame;
            good = avcodec_send_frame(audio, tone) >= 0 && Drain(audio, sound, output) && good;
            av_frame_free(&tone);
        }
    }
    // A null frame tells the encoder that the input has ended, so that Drain gets the packets it
    // still held.
    avcodec_send_frame(video, nullptr);
    good = Drain(video, pictures, output) && good;
    if (audio)
    {
        avcodec_send_frame(audio, nullptr);
        good = Drain(audio, sound, output) && good;
    }
    good = av_write_trailer(output) >= 0 && good;
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    avio_closep(&output->pb);
    avformat_free_context(output);
    return good ? "" : "encoding failed";
}

} // namespace media_tests
