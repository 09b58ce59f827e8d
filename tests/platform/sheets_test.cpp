/*
 * Plays the reader's part towards the local platform services: social login, adverts, store
 * updates, reviews, sharing and toasts. A test queues the reader's answer, calls a service and
 * runs frames until the result arrives, then inspects what the presenter was asked to show. The
 * answer must be queued before the frames in which the sheet is shown. Platforms made within one
 * test share the data folder, so making a second one acts as the next run of the app. Some tests
 * take the presenter away or replace it, to pin what services do without a cooperative one.
 */
#include "engine/base/port.h"
#include "platform/local/local_ad_mediation.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_app_store.h"
#include "platform/local/local_platform.h"
#include "platform/local/local_social_login.h"
#include "platform/local/local_system_services.h"
#include "platform/local/reader_prompt.h"
#include "platform_fixture.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

namespace platform_tests
{
namespace
{
using namespace quillmere;

class SheetsTest : public PlatformTest
{
protected:
    // Builds a new platform on the same data folder each time, so whatever an earlier one stored
    // there is found again.
    LocalPlatform Make(bool updateAvailable = false)
    {
        LocalPlatformOptions options;
        options.dataFolder = dataFolder_;
        options.appVersion = "1.4.0";
        options.updateAvailable = updateAvailable;
        options.urlOpener = std::nullopt;
        return MakeLocalPlatform(options);
    }

    // Logs in (the social login answered with `accept`) and answers the result.
    SocialLoginResult LogIn(LocalSocialLogin& login)
    {
        // The login is attempted only after Initialise has reported back.
        bool initialised = false;
        login.Initialise([&] { initialised = true; });
        RunUntil([&] { return initialised; }, 5);
        std::optional<SocialLoginResult> result;
        login.LogIn({"public_profile", "email"}, [&](SocialLoginResult r) { result = std::move(r); });
        RunUntil([&] { return result.has_value(); }, 10);
        // If no answer came, a result that is neither cancelled nor free of an error stands in, so
        // both the accepting and the cancelling checks fail on it.
        return result.value_or(SocialLoginResult{false, "no answer"});
    }

    // Shows a rewarded video and answers the events in their order.
    std::vector<std::string> ShowAdvert(LocalAdMediation& ads)
    {
        std::vector<std::string> events;
        // Declared after `events`, so the subscriptions are destroyed first, while the list their
        // handlers write to still exists.
        std::vector<engine::Subscription> subscriptions;
        subscriptions.push_back(ads.RewardedVideoOpened.Subscribe([&] { events.push_back("opened"); }));
        subscriptions.push_back(ads.RewardedVideoStarted.Subscribe([&] { events.push_back("started"); }));
        subscriptions.push_back(ads.RewardedVideoEnded.Subscribe([&] { events.push_back("ended"); }));
        subscriptions.push_back(ads.RewardedVideoRewarded.Subscribe(
            [&](int amount, const std::string& name)
            { events.push_back("rewarded " + std::to_string(amount) + " " + name); }));
        subscriptions.push_back(ads.RewardedVideoClosed.Subscribe([&] { events.push_back("closed"); }));
        subscriptions.push_back(ads.RewardedVideoShowFailed.Subscribe(
            [&](int, const std::string& why) { events.push_back("failed: " + why); }));
        subscriptions.push_back(ads.RewardedVideoAvailabilityChanged.Subscribe(
            [&](bool available) { events.push_back(available ? "available" : "unavailable"); }));
        ads.ShowRewardedVideo();
        RunUntil(
            [&]
            {
                // The wait ends on "available", when the next video has loaded, or on a failure.
                // Neither "closed" nor the "unavailable" in the middle ends it, so the list covers
                // the whole cycle from one video to the next.
                return !events.empty() &&
                       (events.back() == "available" || events.back().starts_with("failed"));
            },
            300);
        return events;
    }
};

// Takes one reader through a refused login, an accepted one, profile queries, a second run, a
// logout and a new login.
TEST_F(SheetsTest, SocialLoginAcceptAndCancel)
{
    auto platform = Make();
    auto& login = *platform.socialLogin;

    sheets_.QueueAnswer(false);
    auto cancelled = LogIn(login);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_TRUE(login.CurrentAccessToken().token.empty());
    ASSERT_EQ(sheets_.Asked().size(), 1u);
    EXPECT_NE(sheets_.Asked()[0].title.find("(stand-in)"), std::string::npos);
    EXPECT_NE(sheets_.Asked()[0].message.find("email"), std::string::npos);

    sheets_.QueueAnswer(true);
    auto accepted = LogIn(login);
    EXPECT_FALSE(accepted.cancelled);
    EXPECT_TRUE(accepted.error.empty());
    EXPECT_TRUE(login.IsLoggedIn());
    auto token = login.CurrentAccessToken();
    EXPECT_FALSE(token.token.empty());
    EXPECT_FALSE(token.userId.empty());

    // Success is reported as an empty error, so the variable starts with other text to prove that
    // the callback ran.
    std::string error = "unanswered";
    std::map<std::string, std::string> fields;
    login.GraphQuery("/me/?fields=first_name,short_name,email",
                     [&](const std::string& e, const std::map<std::string, std::string>& f)
                     {
                         error = e;
                         fields = f;
                     });
    RunFrames(2);
    EXPECT_EQ(error, "");
    // Just the three fields named in the query come back.
    EXPECT_EQ(fields, (std::map<std::string, std::string>{
                          {"email", "robin@example.com"}, {"first_name", "Robin"}, {"short_name", "Robin"}}));
    // The error is empty from the query before, so any text in it now comes from this one, which
    // the service does not answer with data.
    login.GraphQuery("/me/friends", [&](const std::string& e, const auto&) { error = e; });
    RunFrames(2);
    EXPECT_FALSE(error.empty());

    // The login lasts into the next run with the same token and user; a logout forgets it.
    auto next = Make();
    // The second platform finds the login in the data folder without asking the reader again.
    EXPECT_TRUE(next.socialLogin->IsLoggedIn());
    EXPECT_EQ(next.socialLogin->CurrentAccessToken().token, token.token);
    EXPECT_EQ(next.socialLogin->CurrentAccessToken().userId, token.userId);
    next.socialLogin->LogOut();
    // A further platform checks that the logout was stored, and did not merely change the object
    // it was called on.
    EXPECT_FALSE(Make().socialLogin->IsLoggedIn());
    sheets_.QueueAnswer(true);
    ASSERT_FALSE(LogIn(*next.socialLogin).cancelled);
    EXPECT_NE(next.socialLogin->CurrentAccessToken().token, token.token) << "a new login, a new token";
    // The user outlasts the logout although the token does not: logging in again brings a new
    // token for the same user id.
    EXPECT_EQ(next.socialLogin->CurrentAccessToken().userId, token.userId);
}

TEST_F(SheetsTest, RewardedVideosLoadPlayAndRewardOnlyAtTheirEnd)
{
    auto platform = Make();
    auto& ads = *platform.adMediation;
    // Showing a video before Initialise reports a failure with its reason and opens nothing.
    EXPECT_EQ(ShowAdvert(ads), std::vector<std::string>{"failed: The service has not started."});

    bool initialised = false;
    // Subscribed before Initialise is called, so the completion cannot be missed.
    auto subscription = ads.InitialisationCompleted.Subscribe([&] { initialised = true; });
    ads.Initialise("app-key");
    RunUntil([&] { return initialised; }, 5);
    // The first video is still loading.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(ShowAdvert(ads), std::vector<std::string>{"failed: No advert has loaded yet."});
    RunUntil([&] { return ads.IsRewardedVideoAvailable(); }, 120);

    sheets_.QueueAnswer(true);
    // Showing a video uses it up, hence "unavailable" right after "opened". The reward falls
    // between the end and the close, and the final "available" belongs to the next video.
    EXPECT_EQ(ShowAdvert(ads), (std::vector<std::string>{"opened", "unavailable", "started", "ended",
                                                         "rewarded 1 Reward", "closed", "available"}));
    // Closed early: no end and no reward; the next video loads after the close.
    sheets_.QueueAnswer(false);
    EXPECT_EQ(ShowAdvert(ads),
              (std::vector<std::string>{"opened", "unavailable", "started", "closed", "available"}));
    // Four shows were requested, but the two that failed never reached the presenter.
    ASSERT_EQ(sheets_.Played().size(), 2u);
    EXPECT_EQ(sheets_.Played()[0].title, "Advert (stand-in)");
    EXPECT_GT(sheets_.Played()[0].seconds, 0);
}

TEST_F(SheetsTest, AVideoWithNoPresenterClosesUnwatchedAndAPresenterCannotEndOrCloseItTwice)
{
    // A presenter that breaks the expected order of events, all within the call that starts the
    // video.
    struct Unruly final : StandInSheets
    {
        void Ask(const StandInSheet&, std::function<void(bool)> answer) override { answer(false); }
        void Toast(const std::string&) override {}
        void PlayVideo(const StandInVideo&, StandInVideoEvents events) override
        {
            // Closes, then claims an end and closes again.
            events.closed();
            events.ended();
            events.closed();
        }
    };
    std::vector<std::string> events;
    engine::Port<StandInSheets>::Disconnect(&sheets_);
    PlayForReader({"Advert", "", 1},
                  {[&] { events.push_back("ended"); }, [&] { events.push_back("closed"); }});
    // With no presenter connected the close still arrives in a later frame, so callers need not
    // expect a callback from inside their own call.
    EXPECT_TRUE(events.empty());
    RunFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});

    Unruly unruly;
    engine::Port<StandInSheets>::Connect(&unruly);
    events.clear();
    PlayForReader({"Advert", "", 1},
                  {[&] { events.push_back("ended"); }, [&] { events.push_back("closed"); }});
    RunFrames(2);
    // Only the first close gets through. The end claimed after it is dropped, which matters
    // because an end is what earns the reward in the mediation test above.
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    // Unruly is a local object, so it must leave the port before the test returns. The fixture's
    // presenter is put back for TearDown to disconnect.
    engine::Port<StandInSheets>::Disconnect(&unruly);
    engine::Port<StandInSheets>::Connect(&sheets_);
}

TEST_F(SheetsTest, SecondNetworkLoadsAFrameLaterAndShowsBySheet)
{
    auto platform = Make();
    auto& network = *platform.adNetwork;
    network.Initialise();
    std::vector<std::string> events;
    // The name is captured by value because the parameter is gone by the time the callbacks run,
    // while the event list is captured by reference and outlives them.
    auto callbacks = [&](const std::string& name)
    {
        return AdNetwork::Callbacks{[&events, name] { events.push_back(name + " loaded"); },
                                    [&events, name](const std::string&)
                                    { events.push_back(name + " failed"); },
                                    [&events, name] { events.push_back(name + " impression"); },
                                    [&events, name] { events.push_back(name + " closed"); }};
    };
    int banner = network.Load(AdNetwork::Kind::Banner, "home-banner", callbacks("banner"));
    int interstitial = network.Load(AdNetwork::Kind::Interstitial, "episode-end", callbacks("interstitial"));
    // An empty placement name is reported through the failure callback a frame later, just as a
    // successful load is reported.
    network.Load(AdNetwork::Kind::RewardedVideo, "", callbacks("nameless"));
    EXPECT_TRUE(events.empty());
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded", "interstitial loaded", "nameless failed"}));

    events.clear();
    network.Show(banner);
    EXPECT_EQ(network.ShownBanners(), std::vector<std::string>{"home-banner"});
    // The banner was shown without an answer in the queue and stays listed as shown. The
    // interstitial goes through a sheet, and even a refused sheet counts as an impression followed
    // by a close.
    sheets_.QueueAnswer(false);
    network.Show(interstitial);
    RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"banner impression", "interstitial impression",
                                                "interstitial closed"}));
    // Disposing of a banner is what takes it off the list of those shown.
    network.Dispose(banner);
    EXPECT_TRUE(network.ShownBanners().empty());
}

TEST_F(SheetsTest, StoreUpdateAndReview)
{
    auto none = Make();
    std::optional<UpdateInfo> info;
    none.store->GetUpdateInfo([&](UpdateInfo i) { info = i; });
    RunUntil([&] { return info.has_value(); }, 5);
    ASSERT_HAS_VALUE(info);
    EXPECT_TRUE(info->succeeded);
    // The value 2 is what the service answers when an update is on offer, as the second platform
    // shows. With none on offer the query itself still succeeds.
    EXPECT_NE(info->availability, 2);

    auto offered = Make(true);
    offered.store->GetUpdateInfo([&](UpdateInfo i) { info = i; });
    RunFrames(2);
    ASSERT_HAS_VALUE(info);
    // `info` still holds the first platform's answer until the new one arrives, so it is the 2
    // that proves the second query was answered.
    EXPECT_EQ(info->availability, 2);

    std::vector<UpdateStatus> statuses;
    offered.store->StartUpdate(UpdateKind::Flexible, [&](UpdateStatus s) { statuses.push_back(s); });
    RunUntil([&] { return !statuses.empty() && statuses.back() == UpdateStatus::Downloaded; }, 30);
    EXPECT_EQ(statuses, (std::vector<UpdateStatus>{UpdateStatus::Pending, UpdateStatus::Downloading,
                                                   UpdateStatus::Downloaded}));
    std::vector<StoreError> completions;
    // Declining reports UserCanceled but keeps the download, so completing again and accepting
    // succeeds without starting the update anew.
    for (bool accept : {false, true})
    {
        sheets_.QueueAnswer(accept);
        offered.store->CompleteUpdate([&](StoreError e) { completions.push_back(e); });
        RunFrames(2);
    }
    EXPECT_EQ(completions, (std::vector<StoreError>{StoreError::UserCanceled, StoreError::NoError}));
    EXPECT_TRUE(offered.store->UpdateInstalled());
    EXPECT_EQ(sheets_.Asked().back().message, "The update is downloaded. Install the update now?");

    // Nothing downloaded yet: there is nothing to complete. An immediate update the reader cancels.
    auto immediate = Make(true);
    // Refused because this platform has downloaded nothing, even though the other one has. The
    // answer queued next is meant for the immediate update.
    immediate.store->CompleteUpdate([&](StoreError e) { completions.push_back(e); });
    sheets_.QueueAnswer(false);
    statuses.clear();
    immediate.store->StartUpdate(UpdateKind::Immediate, [&](UpdateStatus s) { statuses.push_back(s); });
    RunFrames(5);
    EXPECT_EQ(completions.back(), StoreError::DownloadNotPresent);
    // An immediate update asks first, so a refusal yields Canceled alone, with no Pending or
    // Downloading before it.
    EXPECT_EQ(statuses, std::vector<UpdateStatus>{UpdateStatus::Canceled});

    std::optional<StoreError> requested;
    bool launched = false;
    // A review takes two steps: the request reports whether it can go ahead, and the launch then
    // shows the sheet and reports when it is over.
    offered.store->RequestReview([&](StoreError e) { requested = e; });
    RunFrames(2);
    EXPECT_EQ(requested, StoreError::NoError);
    sheets_.QueueAnswer(true);
    offered.store->LaunchReview([&] { launched = true; });
    RunFrames(2);
    EXPECT_TRUE(launched);
    EXPECT_EQ(sheets_.Asked().back().title, "Rate Quillmere (stand-in)");
}

// Services must treat a missing presenter like a reader who declines, so that their callbacks
// still arrive and nothing waits for ever.
TEST_F(SheetsTest, WithNoPresenterEverySheetIsCancelledWithAWarning)
{
    engine::Port<StandInSheets>::Disconnect(&sheets_);
    auto platform = Make(true);

    auto login = LogIn(*platform.socialLogin);
    EXPECT_TRUE(login.cancelled);
    EXPECT_TRUE(testing_support::Logged("warning: [StandIn] No sheet presenter is connected"));

    platform.adMediation->Initialise("key");
    RunUntil([&] { return platform.adMediation->IsRewardedVideoAvailable(); }, 120);
    // The same events as a video closed early: it counts as unwatched and earns no reward.
    EXPECT_EQ(ShowAdvert(*platform.adMediation),
              (std::vector<std::string>{"opened", "unavailable", "started", "closed", "available"}));
    // Taken after the adverts have loaded, since loading uses up time on the engine's clock and
    // would hide how quickly the sheets are answered.
    const double asked = engine::Time::UnscaledTime();

    std::vector<UpdateStatus> statuses;
    platform.store->StartUpdate(UpdateKind::Immediate, [&](UpdateStatus s) { statuses.push_back(s); });
    bool reviewed = false;
    platform.store->LaunchReview([&] { reviewed = true; });
    platform.system->ShowToast("Copied.");
    platform.system->Share({"Subject", "Text", std::nullopt, std::nullopt});
    RunFrames(3);
    EXPECT_EQ(statuses, std::vector<UpdateStatus>{UpdateStatus::Canceled});
    // The launch reports its end even though no sheet could be shown.
    EXPECT_TRUE(reviewed);
    ASSERT_EQ(platform.system->Shares().size(), 1u);
    // The attempt is still recorded, but marked as not shared.
    EXPECT_FALSE(platform.system->Shares()[0].shared);
    // A toast with nowhere to appear is written to the log.
    EXPECT_TRUE(testing_support::Logged("toast: Copied."));
    EXPECT_LT(engine::Time::UnscaledTime() - asked, 1.0) << "answered at once, not after a timeout";
}

// The counterpart with a presenter connected: the share sheet gets the accepting answer, and the
// toast arrives there word for word.
TEST_F(SheetsTest, ShareAndToastGoToThePresenter)
{
    auto platform = Make();
    sheets_.QueueAnswer(true);
    platform.system->Share({"Read with me", "A story for you", "/tmp/poster.png", "com.example.chat"});
    platform.system->ShowToast("Your ID:42 copied to clipboard.");
    RunFrames(2);
    ASSERT_EQ(platform.system->Shares().size(), 1u);
    EXPECT_TRUE(platform.system->Shares()[0].shared);
    // The sheet's message has to carry the subject, the text, the picture's file name and the
    // target app. Taking the entry with at() makes the test fail with an exception if no sheet was
    // shown.
    auto& message = sheets_.Asked().at(0).message;
    for (const char* part : {"Read with me", "A story for you", "poster.png", "com.example.chat"})
        EXPECT_NE(message.find(part), std::string::npos) << part;
    EXPECT_EQ(sheets_.Toasts(), std::vector<std::string>{"Your ID:42 copied to clipboard."});
}

} // namespace
} // namespace platform_tests
