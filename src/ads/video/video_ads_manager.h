#pragma once

#include "content/ports/poster_video_player.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <string>

namespace engine
{
class GameObject;
class RawImage;
class RectTransform;
class VideoPlayer;
} // namespace engine

namespace quillmere
{

// Plays a story video full screen in the modal "video-ads": a story's trailer or a banner ad's video, from a
// local file (or any address the engine's player takes). While the poster loader is still caching the video
// the modal shows its loading view; without a video it shows the retry view and, online, watches the
// connection for a while so that the story page can fetch the video again. Only the video asked for plays:
// closing the modal in any view ends the flow, and so does a player error. Serves content's
// PosterVideoPlayer while enabled.
class VideoAdsManager : public engine::Singleton<VideoAdsManager>, public PosterVideoPlayer
{
public:
    static constexpr const char* Tag = "video-ads";
    // Builds the modal's views inside the framework's full-screen `view` and answers the player, in use (its
    // `nexPlayer` cleared), on an object of its own in the current scene that stays active.
    static VideoAdsManager& Build(engine::RectTransform& view);

    engine::Handle<engine::GameObject> loadingbar;
    engine::Handle<engine::GameObject> wentWrong;
    engine::Handle<engine::GameObject> videoScreen;
    engine::Handle<engine::VideoPlayer> videoPlayer;
    // Shows the player's frames.
    engine::Handle<engine::RawImage> videoImage;
    // Set: the player is not in use and a request does nothing.
    bool nexPlayer = true;
    // Seconds of game time the connectivity watch keeps trying.
    float timeOutbuff = 20;

    bool isPlayerViewingVideo = false;
    bool isNetConnected = false;
    // The connection came back while the reader waits on the retry view.
    engine::Event<> onVideoReLoaded;

    // A local path or an address; empty when there is no video to play. A story's poster video names its
    // story: while the poster loader is still caching that video the loading view shows, and the video
    // starts when its caching ends. Only that story's video is played, never another that finishes caching
    // meanwhile; a video of no story plays only from its own address.
    void PlayVideo(std::string uri, std::string storyId = {});
    void OnVideoLoadingComplete(const std::string& storyId, const std::string& uri) override;
    // Ends the flow: the player stops and lets go of its target, the screen may sleep again.
    void StopVideo();
    // The modal closed: the flow ends.
    void ModalClosed();
    // The view's close button.
    void OnCloseClicked();

    void showLoadingScreen();
    void ShowRetry();
    void HideRetry();
    void HideLoadingScreen();
    void ShowVideoScreen(std::string uri);
    void tryStoppingVideoandmodal();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDestroyed() override;

private:
    engine::Routine Play();
    engine::Routine WatchConnection();
    void OpenModal();
    void OnPlayerError(const std::string& message);
    void FitVideo();

    engine::RoutineHandle playVideo_;
    engine::RoutineHandle watch_;
    engine::Subscription modalClosed_;
    engine::Subscription playerError_;
    // The modal is open and was opened by this player.
    bool modalOpen_ = false;
    // The story whose poster video the reader asked for; empty for any other video.
    std::string awaitedStory_;
    // The loading view waits for that video's caching; a later completion (a second caching of the same
    // video) does not start it again.
    bool awaitingCaching_ = false;
};

} // namespace quillmere
