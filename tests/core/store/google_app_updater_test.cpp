/*
 * Drives the app updater against a scripted store, from the decision whether to update to the end
 * of the installation. The build number is compared with two minimums from the configuration:
 * falling below the mandatory one forces an immediate update, falling below the optional one
 * offers a flexible update. A flexible download ends the start-up check early and is announced by
 * a dialog once the app has loaded. The updater works in routines, so each test sets the minimums
 * and the store's answers first, starts a routine and then runs a few frames. The review manager's
 * registration is tested here as well.
 */
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/core_fixture.h"
#include "core/ports/global_dialog.h"
#include "core/store/google_app_updater.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "support/log_watch.h"

namespace core_tests
{
namespace
{

using quillmere::UpdateDecision;
using quillmere::UpdateStatus;

// A minimum of -1 is not set, and the mandatory minimum takes precedence. Build 110 is below 115
// and must update at once; with both at 110 the mandatory one is met, so the optional 200 makes
// the update flexible.
TEST(UpdateDecisionTest, Table)
{
    struct Case
    {
        int build, minimum, optional;
        UpdateDecision decision;
    } cases[] = {
        {130, -1, 120, UpdateDecision::None},      {110, -1, 120, UpdateDecision::Flexible},
        {110, 115, -1, UpdateDecision::Immediate}, {110, 100, 105, UpdateDecision::Flexible},
        {110, -1, -1, UpdateDecision::None},       {110, 110, 200, UpdateDecision::Flexible},
    };
    for (const auto& test : cases)
        EXPECT_EQ(quillmere::DecideUpdate(test.build, test.minimum, test.optional), test.decision)
            << test.build << " " << test.minimum << " " << test.optional;
}

struct Dialog final : quillmere::GlobalDialog
{
    bool ready = true;
    int shown = 0;
    bool CanShow() const override { return ready; }
    // The count rises when the routine's body runs, and the body ends without waiting, as if the
    // player had closed the dialog at once.
    engine::Routine Show(std::string, std::string) override
    {
        ++shown;
        co_return;
    }
};

// Build 110, a loaded configuration without minimums, and a run state still loading.
class UpdaterTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Written before the updater starts, because the build number is kept after its first
        // successful read.
        WriteBuildNumber("110");
        engine::Port<quillmere::GlobalDialog>::Connect(&dialog);
        auto& object = engine::GameObject::Create("Managers");
        app = &object.AddComponent<quillmere::AppManager>();
        data = &object.AddComponent<quillmere::DataManager>();
        data->Config = std::make_shared<quillmere::Config>();
        updater = &object.AddComponent<quillmere::GoogleAppUpdater>();
    }
    void TearDown() override
    {
        // The port was given the address of a member of this fixture, so it has to let go before
        // the fixture is destroyed.
        engine::Port<quillmere::GlobalDialog>::Disconnect(&dialog);
        CoreTest::TearDown();
    }

    Dialog dialog;
    // These three belong to the "Managers" object; the fixture only points at them.
    quillmere::AppManager* app = nullptr;
    quillmere::DataManager* data = nullptr;
    quillmere::GoogleAppUpdater* updater = nullptr;
};

TEST_F(UpdaterTest, AnOptionalMinimumBelowTheBuildOffersNothing)
{
    data->Config->MinOptionalBuildNumber = 100;
    updater->StartRoutine(updater->Initialise());
    RunFrames(2);
    EXPECT_TRUE(updater->IsInitialised());
    EXPECT_TRUE(appStore->started.empty());
    // The unset mandatory minimum appears as -1 in the message.
    EXPECT_TRUE(testing_support::Logged("[GoogleAppUpdater] Current app version (110) higher than optional "
                                        "(100) and mandatory (-1) minimums."));
}

TEST_F(UpdaterTest, NoUpdateEndsTheCheckAtOnce)
{
    // No minimum is set in this test either, yet the logged reason is the store's answer, so
    // availability is reported ahead of the minimums.
    appStore->info.availability = 1;
    updater->StartRoutine(updater->Initialise());
    RunFrames(2);
    EXPECT_TRUE(updater->IsInitialised());
    EXPECT_TRUE(testing_support::Logged("[GoogleAppUpdater] No update available."));
}

TEST_F(UpdaterTest, CancelledMandatoryUpdateQuits)
{
    // 110 is below 115, so the update is mandatory, and cancelling it leaves no way on but to
    // quit.
    data->Config->MinBuildNumber = 115;
    appStore->statuses = {UpdateStatus::Pending, UpdateStatus::Canceled};
    updater->StartRoutine(updater->Initialise());
    RunFrames(3);
    EXPECT_EQ(system->quits, 1);
}

TEST_F(UpdaterTest, FlexibleUpdateWaitsForTheLoadedAppThenCompletes)
{
    data->Config->MinOptionalBuildNumber = 120;
    appStore->statuses = {UpdateStatus::Downloaded};
    updater->StartRoutine(updater->Initialise());
    RunFrames(3);
    // Start-up does not wait for the dialog: the check is already finished while the app is still
    // loading.
    EXPECT_TRUE(updater->IsInitialised());
    EXPECT_EQ(dialog.shown, 0);
    app->SetAppIsLoaded(true);
    RunFrames(3);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(appStore->completed, 1);
}

TEST_F(UpdaterTest, FailedOrCancelledFlexibleDownloadIsNotAnnouncedAsReady)
{
    data->Config->MinOptionalBuildNumber = 120;
    // With the app loaded, nothing else holds the dialog back, so a count of 0 shows that the
    // failed download itself prevented it.
    app->SetAppIsLoaded(true);
    for (auto last : {UpdateStatus::Failed, UpdateStatus::Canceled})
    {
        appStore->statuses = {UpdateStatus::Downloading, last};
        // Starts the flexible update directly, so the decision and the availability check play no
        // part.
        updater->StartRoutine(updater->PerformFlexibleUpdate());
        RunFrames(3);
    }
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(appStore->completed, 0);
}

TEST_F(UpdaterTest, CancelledInstallationIsNoError)
{
    app->SetAppIsLoaded(true);
    appStore->statuses = {UpdateStatus::Downloaded};
    // The player's refusal arrives as a store error but is not logged as one. Completion has still
    // been requested once.
    appStore->completion = quillmere::StoreError::UserCanceled;
    updater->StartRoutine(updater->PerformFlexibleUpdate());
    RunFrames(3);
    EXPECT_EQ(appStore->completed, 1);
    EXPECT_FALSE(testing_support::Logged("There was an error with the installation"));
}

TEST_F(UpdaterTest, TheFirstReviewManagerStaysRegistered)
{
    auto& first = engine::GameObject::Create("Review").AddComponent<quillmere::InAppReviewManager>();
    auto& second = engine::GameObject::Create("Again").AddComponent<quillmere::InAppReviewManager>();
    EXPECT_EQ(quillmere::InAppReviewManager::Instance(), &first);
    // Destroying the registered manager empties the slot at once, before another frame runs. The
    // second one does not move up into it, yet its own method still works.
    engine::GameObject::Destroy(first.Owner());
    EXPECT_EQ(quillmere::InAppReviewManager::Instance(), nullptr);
    second.ShowInappReview();
    EXPECT_TRUE(testing_support::Logged("ShowInappReview called"));
}

} // namespace
} // namespace core_tests
