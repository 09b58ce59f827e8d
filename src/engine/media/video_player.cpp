/*
 * Moves a video's frames and sound from the decoder's queue to the render target and the audio
 * stream, one step per Update. Update polls the decoder for an error, then for readiness; once
 * playing, Advance moves the clock, takes the frames that are due and hands the newest to Show.
 * Stop drops the decoder and sound and resets the clock, and both Prepare and Fail go through it.
 * Event handlers may call back into the player, so Update and the loop in Advance test the state
 * again after raising one.
 */
#include "engine/media/video_player.h"

#include "engine/base/log.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/media/audio_stream.h"
#include "engine/media/video_decoder.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <utility>

namespace engine
{

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer()
{
    Stop();
}

void VideoPlayer::SetSource(std::string source)
{
    Stop();
    source_ = std::move(source);
}

void VideoPlayer::SetLoop(bool loop)
{
    loop_ = loop;
    if (decoder_)
        decoder_->SetLoop(loop);
}

void VideoPlayer::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (sound_)
        sound_->SetVolume(volume_);
}

void VideoPlayer::SetMute(bool mute)
{
    mute_ = mute;
    if (sound_)
        sound_->SetMute(mute_);
}

bool VideoPlayer::IsPrepared() const
{
    return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused;
}

void VideoPlayer::Prepare()
{
    if (state_ == State::Preparing || IsPrepared())
        return;
    Stop();
    if (source_.empty())
    {
        Fail("no source is set");
        return;
    }
    state_ = State::Preparing;
    preparing_ = std::make_unique<PendingWork::Scope>();
    decoder_ = std::make_unique<detail::VideoDecoder>(source_, loop_);
}

void VideoPlayer::Play()
{
    if (state_ == State::Paused)
    {
        state_ = State::Playing;
        if (sound_)
            sound_->Play();
        return;
    }
    if (state_ == State::Playing)
        return;
    if (state_ == State::Prepared)
    {
        Begin();
        return;
    }
    Prepare();
    // Set after Prepare, because the Stop inside it clears the flag. With no source the state is
    // Failed by now and the flag stays false.
    playWhenPrepared_ = state_ == State::Preparing;
}

void VideoPlayer::Begin()
{
    playWhenPrepared_ = false;
    state_ = State::Playing;
    clock_ = 0;
    pass_ = 0;
    passEnd_ = 0;
    framesShown_ = 0;
    if (sound_)
        sound_->Play();
    Started.Raise();
}

void VideoPlayer::Pause()
{
    if (state_ != State::Playing)
        return;
    state_ = State::Paused;
    if (sound_)
        sound_->Pause();
}

void VideoPlayer::Stop()
{
    // Destroying the decoder joins its worker, so this waits for the thread to end. The last
    // frame, the texture and the video's size and length are kept.
    decoder_.reset();
    preparing_.reset();
    sound_.reset();
    playWhenPrepared_ = false;
    state_ = State::Idle;
    clock_ = 0;
    pass_ = 0;
    passEnd_ = 0;
}

void VideoPlayer::SetRenderTarget(std::shared_ptr<RenderTarget> target)
{
    target_ = std::move(target);
    if (target_ && !frame_.Empty())
        Upload();
}

void VideoPlayer::ReleaseRenderTarget()
{
    target_.reset();
    texture_.reset();
}

void VideoPlayer::Fail(const std::string& reason)
{
    std::string message = fmt::format("Video '{}' cannot be played: {}", source_, reason);
    Stop();
    // Stop leaves the state at Idle, so Failed has to be set after it.
    state_ = State::Failed;
    Log::Error(message);
    ErrorReceived.Raise(message);
}

void VideoPlayer::Update()
{
    if (!decoder_)
        return;
    if (auto error = decoder_->Error())
    {
        Fail(*error);
        return;
    }
    if (state_ == State::Preparing)
    {
        if (!decoder_->Prepared())
            return;
        preparing_.reset();
        detail::VideoInfo info = decoder_->Info();
        width_ = info.width;
        height_ = info.height;
        length_ = info.length;
        frameRate_ = info.frameRate;
        // A video without sound leaves sound_ null, which is why its other uses test it. Volume
        // and mute chosen earlier are applied here.
        if (info.sampleRate > 0)
        {
            sound_ = std::make_unique<AudioStream>(info.sampleRate, info.channels);
            sound_->SetVolume(volume_);
            sound_->SetMute(mute_);
        }
        state_ = State::Prepared;
        Prepared.Raise();
        // A Prepared handler may already have called Play or Stop; testing the state keeps Begin
        // from running twice or after a stop.
        if (state_ == State::Prepared && playWhenPrepared_)
            Begin();
        if (state_ == State::Playing)
            Advance(0); // the first frame shows at once
        return;
    }
    if (state_ == State::Playing)
        Advance(engine::Time::UnscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds)
{
    FeedSound();
    const detail::VideoFrame* next = decoder_->Front();
    // While the decoder is behind, the video waits for it rather than skip frames.
    if (!next && !decoder_->Ended())
        return;
    clock_ += seconds;
    std::optional<Image> latest;
    auto showLatest = [&]
    {
        if (latest)
            Show(*std::exchange(latest, std::nullopt));
    };
    // Takes each frame that is due but shows only the last. With frames at 0, 0.04 and 0.08 and
    // the clock at 0.05, the second is shown and the third stays queued.
    while ((next = decoder_->Front()))
    {
        if (next->pass != pass_)
        {
            // The last frame of a pass stays up until its end. If the pass ends at 10 and the
            // clock reads 10.02, the new pass starts at 0.02, so no time is lost over the loop.
            if (clock_ < passEnd_)
                break;
            showLatest();
            clock_ -= passEnd_;
            pass_ = next->pass;
            passEnd_ = 0;
            LoopPointReached.Raise();
            // The handler may have stopped or restarted the player, so the decoder must not be
            // touched before this test.
            if (state_ != State::Playing || !decoder_)
                return;
            continue;
        }
        if (next->time > clock_)
            break;
        passEnd_ = std::max(passEnd_, next->end);
        // The picture is moved out to avoid a copy; Pop then removes the emptied frame, after
        // which `next` must not be used.
        latest = std::move(const_cast<detail::VideoFrame*>(next)->image);
        decoder_->Pop();
    }
    showLatest();
    // An empty queue alone is not the end: the decoder must be done and the last frame must have
    // had its full time.
    if (!decoder_->Front() && decoder_->Ended() && clock_ >= passEnd_)
    {
        clock_ = passEnd_;
        decoder_.reset();
        sound_.reset();
        state_ = State::Finished;
        if (!loop_)
            LoopPointReached.Raise();
        Finished.Raise();
    }
}

void VideoPlayer::Show(Image frame)
{
    frame_ = std::move(frame);
    ++framesShown_;
    Redraw::Request();
    if (target_)
        Upload();
}

void VideoPlayer::Upload()
{
    // The texture is reused from frame to frame and made anew only when the frame size changes.
    if (!texture_ || texture_->Size() != glm::ivec2(frame_.width, frame_.height))
        texture_ = Texture::Create({frame_.width, frame_.height});
    if (!texture_)
        return;
    texture_->Update({0, 0}, frame_);
    target_->Clear();
    target_->Blit(*texture_);
}

void VideoPlayer::FeedSound()
{
    std::vector<std::int16_t> samples;
    decoder_->TakeSound(samples);
    if (sound_ && !samples.empty())
        sound_->Queue(samples);
}

void VideoPlayer::OnDisable()
{
    Stop();
}

} // namespace engine
