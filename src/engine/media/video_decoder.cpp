/*
 * Decodes a video on a worker thread and hands its frames and sound to another thread through
 * state guarded by mutex_. Run opens the source, fills info_, then reads packets: pictures become
 * RGBA frames that Push queues, and sound gathers in sound_ until TakeSound. Push waits while the
 * queue is full, which holds back reading as a whole, sound included. A failure is kept in error_
 * and sets ended_; the destructor cancels the worker and waits for it.
 */
#include "engine/media/video_decoder.h"

#include "engine/media/av_audio.h"
#include "engine/media/av_input.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine::detail
{
namespace
{

// Frees the FFmpeg objects on each of the many ways out of Run.
struct Picture
{
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Picture()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
    }
};

} // namespace

VideoDecoder::VideoDecoder(std::string source, bool loop) : source_(std::move(source)), loop_(loop)
{
    worker_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder()
{
    cancel_ = true;
    room_.notify_all();
    // The worker uses this object's members until Run returns, so it is joined before they are
    // destroyed.
    if (worker_.joinable())
        worker_.join();
}

bool VideoDecoder::Prepared()
{
    std::lock_guard lock(mutex_);
    return prepared_;
}

std::optional<std::string> VideoDecoder::Error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

VideoInfo VideoDecoder::Info()
{
    std::lock_guard lock(mutex_);
    return info_;
}

bool VideoDecoder::Ended()
{
    std::lock_guard lock(mutex_);
    return ended_;
}

const VideoFrame* VideoDecoder::Front()
{
    // The pointer is used after the lock is gone: the worker only adds at the back, and a frame
    // leaves the queue only in Pop, so it holds until then.
    std::lock_guard lock(mutex_);
    return frames_.empty() ? nullptr : &frames_.front();
}

void VideoDecoder::Pop()
{
    {
        std::lock_guard lock(mutex_);
        if (!frames_.empty())
            frames_.pop_front();
    }
    room_.notify_all();
}

void VideoDecoder::TakeSound(std::vector<std::int16_t>& into)
{
    std::lock_guard lock(mutex_);
    into.insert(into.end(), sound_.begin(), sound_.end());
    sound_.clear();
}

bool VideoDecoder::Push(VideoFrame frame)
{
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return cancel_ || frames_.size() < Ahead; });
    if (cancel_)
        return false;
    frames_.push_back(std::move(frame));
    // Run fills info_ before the first Push, so once this is true Info() is complete.
    prepared_ = true;
    return true;
}

void VideoDecoder::Fail(std::string reason)
{
    std::lock_guard lock(mutex_);
    // A cancelled read comes back as an error; that is no failure of the video.
    if (cancel_)
        return;
    error_ = std::move(reason);
    ended_ = true;
}

void VideoDecoder::Run()
{
    std::string error;
    auto input = AvInput::FromSource(source_, &cancel_, error);
    if (!input)
        return Fail(error);
    AVFormatContext* format = input->Format();

    Picture picture;
    const AVCodec* decoder = nullptr;
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return Fail(index == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures" : "no pictures in it");
    AVStream* stream = format->streams[index];
    picture.codec = avcodec_alloc_context3(decoder);
    if (avcodec_parameters_to_context(picture.codec, stream->codecpar) < 0 ||
        avcodec_open2(picture.codec, decoder, nullptr) < 0)
        return Fail("its pictures cannot be decoded");
    int width = picture.codec->width;
    int height = picture.codec->height;
    // At the upper bound one RGBA frame takes 8192 * 8192 * 4 = 268435456 bytes.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return Fail("its pictures have no usable size");

    std::string soundError;
    auto sound = AvAudioDecoder::Open(format, soundError); // a video without sound plays silently

    AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    double frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    {
        std::lock_guard lock(mutex_);
        info_.width = width;
        info_.height = height;
        info_.frameRate = frameRate;
        // The container's duration counts in AV_TIME_BASE units, 1000000 to the second, so
        // 12500000 is 12.5 seconds; the stream's own is in its time base.
        if (format->duration > 0)
            info_.length = static_cast<double>(format->duration) / AV_TIME_BASE;
        else if (stream->duration > 0)
            info_.length = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        if (sound)
        {
            info_.sampleRate = sound->SampleRate();
            info_.channels = sound->Channels();
        }
    }

    double timeBase = av_q2d(stream->time_base);
    std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    picture.frame = av_frame_alloc();
    picture.packet = av_packet_alloc();
    int pass = 0;
    int inPass = 0;
    std::vector<std::int16_t> samples;

    // Converts and queues every frame the decoder has ready; false once cancelled or broken.
    auto drain = [&]() -> bool
    {
        while (true)
        {
            int got = avcodec_receive_frame(picture.codec, picture.frame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
            {
                Fail(AvError(got));
                return false;
            }
            // The scaler is made anew only when the size or format of the frames changes; whatever
            // comes in, the output keeps the size given in info_.
            picture.scaler =
                sws_getCachedContext(picture.scaler, picture.frame->width, picture.frame->height,
                                     static_cast<AVPixelFormat>(picture.frame->format), width, height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!picture.scaler)
            {
                Fail("its pictures cannot be converted");
                return false;
            }
            VideoFrame frame{Image{width, height, AlphaMode::Straight, {}}, 0, 0, pass};
            frame.image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
            std::uint8_t* planes[1] = {frame.image.pixels.data()};
            int strides[1] = {width * 4};
            sws_scale(picture.scaler, picture.frame->data, picture.frame->linesize, 0, picture.frame->height,
                      planes, strides);
            // With a time base of 1/90000 and a start of 3600, stamp 93600 is (93600 - 3600) /
            // 90000 = 1 second. Without a stamp the frame number serves: frame 45 at 30 per second
            // is 1.5.
            std::int64_t stamp = picture.frame->best_effort_timestamp;
            frame.time =
                stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp - start) * timeBase : inPass / frameRate;
            frame.end = frame.time + 1 / frameRate;
            av_frame_unref(picture.frame);
            ++inPass;
            if (!Push(std::move(frame)))
                return false;
        }
    };

    while (!cancel_)
    {
        int read = av_read_frame(format, picture.packet);
        if (read == AVERROR_EOF || (read < 0 && !cancel_ && format->pb && avio_feof(format->pb)))
        {
            // A null packet makes the decoder give out the frames it still holds back.
            avcodec_send_packet(picture.codec, nullptr);
            if (!drain())
                return;
            if (sound)
            {
                sound->Decode(nullptr, samples, soundError);
                std::lock_guard lock(mutex_);
                sound_.insert(sound_.end(), samples.begin(), samples.end());
                samples.clear();
            }
            // A pass without a single picture ends the loop, which would otherwise run on with
            // nothing to show.
            if (!loop_ || inPass == 0)
                break;
            if (av_seek_frame(format, -1, format->start_time != AV_NOPTS_VALUE ? format->start_time : 0,
                              AVSEEK_FLAG_BACKWARD) < 0)
                return Fail("it cannot be played again from the start");
            // After the null packet the decoders refuse new ones until they are flushed.
            avcodec_flush_buffers(picture.codec);
            if (sound)
                sound->Reset();
            // Frame times start over with each pass; the pass number stored in the frame tells the
            // rounds apart.
            ++pass;
            inPass = 0;
            continue;
        }
        if (read < 0)
        {
            if (read == AVERROR(EAGAIN))
                continue;
            if (!cancel_)
                Fail(AvError(read));
            return;
        }
        if (picture.packet->stream_index == index)
        {
            int sent = avcodec_send_packet(picture.codec, picture.packet);
            // The decoder keeps its own reference to the data, so the packet can go, also before
            // the early return.
            av_packet_unref(picture.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return Fail("a damaged picture: " + AvError(sent));
            if (!drain())
                return;
        }
        else if (sound && picture.packet->stream_index == sound->StreamIndex())
        {
            // A damaged sound packet is dropped and the pictures go on, whereas a damaged picture
            // ends the video.
            bool good = sound->Decode(picture.packet, samples, soundError);
            av_packet_unref(picture.packet);
            if (good && !samples.empty())
            {
                std::lock_guard lock(mutex_);
                sound_.insert(sound_.end(), samples.begin(), samples.end());
            }
            samples.clear();
        }
        else
            av_packet_unref(picture.packet);
    }
    std::lock_guard lock(mutex_);
    // Reached at the end of the video or after a cancel; only a first pass that gave no frame
    // counts as an error.
    if (inPass == 0 && pass == 0 && !error_ && !cancel_)
        error_ = "no pictures could be decoded";
    ended_ = true;
}

} // namespace engine::detail
