#pragma once

// The media folder's video decoding, shared by its .cpp files; not for use outside this folder.

#include "engine/base/main_thread.h"
#include "engine/render/image.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail
{

struct VideoFrame
{
    Image image; // RGBA, straight alpha
    double time; // seconds from the start of its pass
    double end;  // when the next frame is due
    int pass;    // 0, then one more each time a looping video starts again
};

struct VideoInfo
{
    int width = 0;
    int height = 0;
    double length = 0; // seconds; 0 when the container does not say
    double frameRate = 0;
    int sampleRate = 0; // 0: no sound
    int channels = 0;
};

// Opens and decodes one video on a worker thread, a few frames ahead of what is shown, converting frames
// to RGBA and sound to 16-bit samples. The worker holds no pending-work scope; the player keeps one while
// `prepared` is not yet seen.
class VideoDecoder
{
public:
    explicit VideoDecoder(std::string source, bool loop);
    ~VideoDecoder(); // cancels and joins
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    void SetLoop(bool loop) { loop_ = loop; }

    // Main thread: what the worker made since the last look.
    bool Prepared();
    std::optional<std::string> Error();
    VideoInfo Info();
    bool Ended();
    // The first queued frame, if any; Pop removes it.
    const VideoFrame* Front();
    void Pop();
    void TakeSound(std::vector<std::int16_t>& into);

private:
    void Run();
    bool Push(VideoFrame frame);
    void Fail(std::string reason);

    static constexpr std::size_t Ahead = 6;

    std::string source_;
    std::atomic<bool> loop_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable room_;
    std::deque<VideoFrame> frames_;
    std::vector<std::int16_t> sound_;
    VideoInfo info_;
    bool prepared_ = false;
    bool ended_ = false;
    std::optional<std::string> error_;
    std::thread worker_;
};

} // namespace engine::detail
