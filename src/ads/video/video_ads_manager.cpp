/*
 * Runs a story video in a modal, from request to clean-up. PlayVideo chooses between the loading
 * view, the retry view and playback; OnVideoLoadingComplete takes over when the story's video was
 * still loading, and WatchConnection asks for a reload once the network answers. Playback waits
 * for the player to be prepared before it opens the modal. The end of the video, an error and a
 * close all lead to StopVideo, which resets the shared flags, so a late loading result is ignored.
 */
#include "ads/video/video_ads_manager.h"

#include "account/ports/account_screens.h"
#include "ads/ports/ad_screens.h"
#include "content/posters/poster_loader.h"
#include "core/connectivity/internet_connection.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/io/http.h"
#include "engine/media/video_player.h"
#include "engine/render/render_target.h"
#include "engine/render/screen_sleep.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/ports/modals.h"

#include <memory>

namespace quillmere
{
namespace
{
void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (auto* alive = object.Get())
        alive->SetActive(active);
}
} // namespace

void VideoAdsManager::OnEnable()
{
    engine::Port<PosterVideoPlayer>::Disconnect(this);
    engine::Port<PosterVideoPlayer>::Connect(this);
}

void VideoAdsManager::OnDisable()
{
    engine::Port<PosterVideoPlayer>::Disconnect(this);
}

void VideoAdsManager::OnDestroyed()
{
    engine::Port<PosterVideoPlayer>::Disconnect(this);
    // The sleep setting belongs to the whole app, so it is given back here only if a video flow
    // still holds it.
    if (isPlayerViewingVideo)
        engine::ScreenSleep::SetNeverSleep(false);
}

void VideoAdsManager::PlayVideo(std::string uri, std::string storyId)
{
    HideRetry();
    if (nexPlayer)
        return;
    engine::ScreenSleep::SetNeverSleep(true);
    isPlayerViewingVideo = true;
    awaitedStory_ = std::move(storyId);
    // A story whose video is still loading is not played from `uri`: the flow stops at the loading
    // view until OnVideoLoadingComplete brings the address. A blank story id skips this.
    if (auto* posters = PosterLoader::Instance();
        posters && !awaitedStory_.empty() && posters->IsVideoLoading(awaitedStory_))
    {
        awaitingCaching_ = true;
        showLoadingScreen();
        return;
    }
    if (uri.empty())
    {
        // In offline mode no connection is expected, so the retry view appears without a watch.
        // Otherwise an earlier watch is stopped first, so that one runs at a time.
        if (!InternetConnection::IsOfflineMode())
        {
            watch_.Stop();
            watch_ = StartRoutine(WatchConnection());
        }
        ShowRetry();
        return;
    }
    HideLoadingScreen();
    ShowVideoScreen(std::move(uri));
}

void VideoAdsManager::OnVideoLoadingComplete(const std::string& storyId, const std::string& uri)
{
    // Results for another story, or after the flow has ended, are dropped: while "a" is awaited, a
    // result for "b" changes nothing.
    if (!isPlayerViewingVideo || !awaitingCaching_ || storyId != awaitedStory_)
        return;
    awaitingCaching_ = false;
    if (uri.empty())
    {
        ShowRetry();
        return;
    }
    HideLoadingScreen();
    ShowVideoScreen(uri);
}

void VideoAdsManager::OpenModal()
{
    // Opening again closes the modal first; that close is not the reader's.
    modalClosed_ = {};
    if (auto* modals = engine::Port<Modals>::Get())
        modalOpen_ = modals->Open(Tag);
    if (auto* screens = engine::Port<AdScreens>::Get())
        modalClosed_ = screens->ModalClosed.Subscribe([this] { ModalClosed(); });
}

void VideoAdsManager::showLoadingScreen()
{
    OpenModal();
    SetActive(videoScreen, false);
    SetActive(loadingbar, true);
    SetActive(wentWrong, false);
}

void VideoAdsManager::ShowRetry()
{
    OpenModal();
    SetActive(videoScreen, false);
    SetActive(loadingbar, false);
    SetActive(wentWrong, true);
}

void VideoAdsManager::HideLoadingScreen()
{
    SetActive(videoScreen, true);
    SetActive(loadingbar, false);
    SetActive(wentWrong, false);
}

void VideoAdsManager::HideRetry()
{
    SetActive(wentWrong, false);
}

void VideoAdsManager::ShowVideoScreen(std::string uri)
{
    auto* player = videoPlayer.Get();
    if (!player)
        return;
    // Subscribed before the source is set, so an error raised while opening or preparing it is
    // heard too.
    playerError_ =
        player->ErrorReceived.Subscribe([this](const std::string& message) { OnPlayerError(message); });
    player->SetSource(std::move(uri));
    player->Prepare();
    // A Play routine left from an earlier video would end this one at the wrong time.
    playVideo_.Stop();
    playVideo_ = StartRoutine(Play());
}

engine::Routine VideoAdsManager::Play()
{
    // The render target below takes the video's width and height, so it is created after the
    // player reports itself prepared.
    co_await engine::WaitUntil{[this]
                               {
                                   auto* player = videoPlayer.Get();
                                   return player && player->IsPrepared();
                               }};
    auto* player = videoPlayer.Get();
    player->SetRenderTarget(engine::RenderTarget::Create({player->Width(), player->Height()}));
    if (auto* image = videoImage.Get())
        if (const auto& target = player->TargetRenderTarget())
            image->SetTexture(target->ColourTexture());
    FitVideo();
    OpenModal();
    player->Play();
    // A known length is simply waited out: 30 means 30 seconds from here. With a length of 0 the
    // player's state is polled instead, and a vanished player also ends the wait.
    if (player->Length() > 0)
        co_await engine::WaitSeconds{static_cast<float>(player->Length())};
    else
        co_await engine::WaitUntil{[this]
                                   {
                                       auto* playing = videoPlayer.Get();
                                       return !playing ||
                                              playing->CurrentState() == engine::VideoPlayer::State::Finished;
                                   }};
    tryStoppingVideoandmodal();
}

void VideoAdsManager::FitVideo()
{
    auto* player = videoPlayer.Get();
    auto* image = videoImage.Get();
    // A size of zero would divide by zero below.
    if (!player || !image || player->Width() <= 0 || player->Height() <= 0)
        return;
    // As wide as the screen, centred, keeping the picture's proportions.
    auto& rect = *image->Owner().GetComponent<engine::RectTransform>();
    const float width = 1080;
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // A 1920 by 1080 video becomes 1080 wide and 607.5 high.
    rect.SetSizeDelta(
        {width, width * static_cast<float>(player->Height()) / static_cast<float>(player->Width())});
    rect.SetAnchoredPosition({0, 0});
}

void VideoAdsManager::OnPlayerError(const std::string& message)
{
    engine::Log::Error("VideoPlayer_errorReceived: " + message);
    playerError_ = {};
    // A video that cannot play ends the flow rather than leaving the reader on a view that never changes.
    if (isPlayerViewingVideo)
        tryStoppingVideoandmodal();
}

void VideoAdsManager::tryStoppingVideoandmodal()
{
    // CloseModal closes whichever modal is open, so it is called only if this flow opened one. The
    // flag and the subscription are cleared beforehand, so that this close does not come back
    // through ModalClosed.
    const bool ours = modalOpen_;
    modalOpen_ = false;
    modalClosed_ = {};
    if (ours)
        if (auto* modals = engine::Port<AccountModals>::Get())
            modals->CloseModal();
    playVideo_.Stop();
    StopVideo();
}

void VideoAdsManager::ModalClosed()
{
    // The modal has already gone, so there is nothing to close; calling CloseModal here could hit
    // the modal that replaced it.
    modalOpen_ = false;
    playVideo_.Stop();
    StopVideo();
}

void VideoAdsManager::OnCloseClicked()
{
    tryStoppingVideoandmodal();
}

void VideoAdsManager::StopVideo()
{
    if (auto* player = videoPlayer.Get())
    {
        player->Stop();
        player->ReleaseRenderTarget();
    }
    // The image still shows the released target's texture, so it is detached as well.
    if (auto* image = videoImage.Get())
        image->SetTexture(nullptr);
    isPlayerViewingVideo = false;
    awaitedStory_.clear();
    awaitingCaching_ = false;
    modalClosed_ = {};
    playerError_ = {};
    engine::ScreenSleep::SetNeverSleep(false);
}

engine::Routine VideoAdsManager::WatchConnection()
{
    const double start = engine::Time::GameTime();
    isNetConnected = false;
    // The limit is checked between probes, so a probe begun just before it can run past it by up
    // to its own 15 seconds.
    while (engine::Time::GameTime() - start < timeOutbuff && !isNetConnected)
    {
        struct Probe
        {
            bool answered = false;
            bool connected = false;
        };
        // Shared with the response callback, which may still run after this routine has been
        // stopped and its locals are gone.
        auto probe = std::make_shared<Probe>();
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Head;
        request.url = Settings::ConnectionTestUrl();
        request.timeoutSeconds = 15;
        engine::Http::Send(std::move(request),
                           [probe](const engine::HttpResponse& response)
                           {
                               // Reaching a server is what counts: a 404 with an empty error is
                               // connected, a status of 0 is not.
                               probe->connected = response.status != 0 && response.error.empty();
                               probe->answered = true;
                           });
        co_await engine::WaitUntil{[probe] { return probe->answered; }};
        isNetConnected = probe->connected;
        if (!isNetConnected)
            co_await engine::WaitSeconds{0.05f};
    }
    // The reader may have closed the modal during the probes, and without a handler nothing would
    // reload the video; in both cases the views stay as they are.
    if (isNetConnected && isPlayerViewingVideo && onVideoReLoaded.HandlerCount() > 0)
    {
        // With a blank story id there is no result to wait for, so the flag stays false.
        awaitingCaching_ = !awaitedStory_.empty();
        onVideoReLoaded.Raise();
        showLoadingScreen();
    }
}

} // namespace quillmere
