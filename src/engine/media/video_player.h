#pragma once

#include "engine/base/event.h"
#include "engine/base/main_thread.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace engine
{

class AudioStream;
class RenderTarget;
class Texture;
namespace detail
{
class VideoDecoder;
} // namespace detail

// Plays a video file or an http(s) address (certificates verified) with its sound. Preparing opens it on a
// worker; the virtual clock of tests holds still until it is prepared or has failed. Frames are paced by the
// engine's unscaled time, none skipped while the decoder keeps up (it waits for one that is late), and
// reach the main thread as RGBA pictures; with a render target set, each new frame is uploaded into a
// texture and drawn over the target. Disabling or destroying the player stops it.
class VideoPlayer : public Component
{
public:
    VideoPlayer();
    ~VideoPlayer() override;

    enum class State
    {
        Idle,
        Preparing,
        Prepared,
        Playing,
        Paused,
        Finished,
        Failed
    };

    // A file path or an http(s) address; stops what was playing.
    void SetSource(std::string source);
    const std::string& Source() const { return source_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    void Prepare();
    // Prepares first when needed, then plays as soon as prepared; a paused video goes on.
    void Play();
    void Pause();
    // Back to idle: the decoder ends and the next Play prepares again.
    void Stop();

    State CurrentState() const { return state_; }
    bool IsPrepared() const;
    bool IsPlaying() const { return state_ == State::Playing; }
    // Seconds into the present pass.
    double Time() const { return clock_; }
    // Seconds, once prepared (0 when the container does not say).
    double Length() const { return length_; }
    double FrameRate() const { return frameRate_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The frame on show: empty until the first one arrives. Counts frames shown since Play.
    const Image& CurrentFrame() const { return frame_; }
    long FramesShown() const { return framesShown_; }

    void SetRenderTarget(std::shared_ptr<RenderTarget> target);
    const std::shared_ptr<RenderTarget>& TargetRenderTarget() const { return target_; }
    // Lets go of the render target and the frame texture.
    void ReleaseRenderTarget();
    // The texture that the frames are uploaded into while a target is set.
    const std::shared_ptr<Texture>& FrameTexture() const { return texture_; }

    Event<> Prepared;
    Event<> Started;
    Event<> LoopPointReached;
    Event<> Finished;
    // A message that names the source.
    Event<const std::string&> ErrorReceived;

    void Update() override;
    void OnDisable() override;

private:
    void Advance(double seconds);
    void Show(Image frame);
    void Upload();
    void FeedSound();
    void Fail(const std::string& reason);
    void Begin();

    std::string source_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playWhenPrepared_ = false;

    State state_ = State::Idle;
    std::unique_ptr<detail::VideoDecoder> decoder_;
    std::unique_ptr<PendingWork::Scope> preparing_;
    std::unique_ptr<AudioStream> sound_;
    double clock_ = 0;
    double passEnd_ = 0;
    int pass_ = 0;
    double length_ = 0;
    double frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
    Image frame_;
    long framesShown_ = 0;
    bool frameDirty_ = false;

    std::shared_ptr<RenderTarget> target_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
