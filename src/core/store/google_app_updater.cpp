/*
 * Decides at start-up whether the app must update, may update or goes on as it is, and separately
 * asks the store for a review. Initialise waits for CheckForUpdate, which combines the store's
 * answer with the configured minimums. A mandatory update is awaited, so initialisation does not
 * finish before it; an optional one runs as a routine of its own. Store callbacks write into
 * shared state that the waiting routines poll.
 */
#include "core/store/google_app_updater.h"

#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/global_dialog.h"
#include "core/ports/playthrough_saver.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "platform/platform.h"
#include "platform/store.h"
#include "platform/system_services.h"

#include <memory>
#include <optional>

namespace quillmere
{

// With build 120, a minimum of 125 gives Immediate. With minimum -1, an optional minimum of 110
// gives None and one of 130 gives Flexible.
UpdateDecision DecideUpdate(std::int32_t build, std::int32_t minimum, std::int32_t optionalMinimum)
{
    if (minimum == -1 && build >= optionalMinimum)
        return UpdateDecision::None;
    return build < minimum ? UpdateDecision::Immediate : UpdateDecision::Flexible;
}

engine::Routine GoogleAppUpdater::Initialise()
{
    SmartDebug::Log("[GoogleAppUpdater] Init.");
    co_await CheckForUpdate();
    // Set on every path on which the check returns, also after a store error, so it says that the
    // check is over and not that it succeeded.
    isInitialised_ = true;
}

engine::Routine GoogleAppUpdater::CheckForUpdate()
{
    // The callback shares ownership of the answer, so it can still write to it if this routine has
    // been stopped meanwhile. The other store calls below use the same pattern.
    auto info = std::make_shared<std::optional<UpdateInfo>>();
    Platform::Store().GetUpdateInfo([info](UpdateInfo answer) { *info = answer; });
    co_await engine::WaitUntil{[info] { return info->has_value(); }};
    const UpdateInfo answer = info->value_or(UpdateInfo{});
    if (!answer.succeeded)
    {
        SmartDebug::LogError(std::string("[GoogleAppUpdater.CheckForUpdate] Error checking update status: ") +
                             ToString(answer.error));
        co_return;
    }
    if (answer.availability != 2)
    {
        SmartDebug::Log("[GoogleAppUpdater] No update available.");
        co_return;
    }
    auto* data = DataManager::Instance();
    // Without a loaded configuration both minimums are -1, which DecideUpdate turns into None for
    // any build number from -1 up, so nothing is forced or offered.
    const std::int32_t minimum = data && data->Config ? data->Config->MinBuildNumber : -1;
    const std::int32_t optional = data && data->Config ? data->Config->MinOptionalBuildNumber : -1;
    const std::int32_t buildNumber = Settings::BuildNumber();
    switch (DecideUpdate(buildNumber, minimum, optional))
    {
    case UpdateDecision::None:
        SmartDebug::Log("[GoogleAppUpdater] Current app version (" + std::to_string(buildNumber) +
                        ") higher than optional (" + std::to_string(optional) + ") and mandatory (" +
                        std::to_string(minimum) + ") minimums.");
        co_return;
    case UpdateDecision::Immediate:
        co_await PerformImmediateUpdate();
        break;
    case UpdateDecision::Flexible:
        // Started and not awaited: this routine waits for the app to load and for the player to
        // answer a dialog, and awaiting it would hold up Initialise for all that time.
        StartRoutine(PerformFlexibleUpdate());
        break;
    }
    SmartDebug::Log("[GoogleAppUpdater] Finished update process.");
}

namespace
{
bool IsFinal(UpdateStatus status)
{
    return status == UpdateStatus::Installed || status == UpdateStatus::Failed ||
           status == UpdateStatus::Canceled || status == UpdateStatus::Downloaded;
}
} // namespace

engine::Routine GoogleAppUpdater::PerformImmediateUpdate()
{
    SmartDebug::Log("[GoogleAppUpdater.PerformImmediateUpdate]");
    auto status = std::make_shared<UpdateStatus>(UpdateStatus::Pending);
    Platform::Store().StartUpdate(UpdateKind::Immediate, [status](UpdateStatus now) { *status = now; });
    // Downloaded counts as final in IsFinal but is excluded here, because the installation is
    // still to come. The wait therefore ends on Installed, Failed or Canceled.
    co_await engine::WaitUntil{[status] { return IsFinal(*status) && *status != UpdateStatus::Downloaded; }};
    if (*status == UpdateStatus::Installed)
        isUpdateProcessFinished_ = true;
    else
        Platform::System().Quit(); // a mandatory update cannot be skipped
}

// Goes on only once the download is complete; a failed or cancelled download ends here.
engine::Routine GoogleAppUpdater::PerformFlexibleUpdate()
{
    SmartDebug::Log("[GoogleAppUpdater.PerformFlexibleUpdate]");
    auto status = std::make_shared<UpdateStatus>(UpdateStatus::Pending);
    Platform::Store().StartUpdate(UpdateKind::Flexible, [status](UpdateStatus now) { *status = now; });
    // The first report other than Pending ends this wait. If that is Downloading, the second wait
    // below follows the download to its end; a failure or cancellation falls through to the check
    // after it.
    co_await engine::WaitUntil{[status] { return *status != UpdateStatus::Pending; }};
    if (*status == UpdateStatus::Downloading)
    {
        SmartDebug::LogWarning(
            "[GoogleAppUpdater.PerformFlexibleUpdate] Update request ended before fully downloaded, "
            "waiting for download to finish.");
        co_await engine::WaitWhile{[status] { return *status == UpdateStatus::Downloading; }};
    }
    if (*status != UpdateStatus::Downloaded)
    {
        SmartDebug::LogWarning(
            std::string("[GoogleAppUpdater.PerformFlexibleUpdate] The update request failed or was "
                        "cancelled: ") +
            ToString(*status));
        co_return;
    }
    SmartDebug::Log("[GoogleAppUpdater.PerformFlexibleUpdate] Download finished.");
    // The download can finish while the app is still loading, so the prompt waits for the app
    // first and then for a dialog that can show. A missing manager or dialog port counts as not
    // ready.
    co_await engine::WaitUntil{[]
                               {
                                   auto* app = AppManager::Instance();
                                   return app && app->AppIsLoaded();
                               }};
    co_await engine::WaitUntil{[]
                               {
                                   auto* dialog = engine::Port<GlobalDialog>::Get();
                                   return dialog && dialog->CanShow();
                               }};
    // The port is used without a null test because the wait just above has seen it; keep anything
    // that suspends from coming between the two.
    co_await engine::Port<GlobalDialog>::Get()->Show("App update ready. Installation will start now.", "OK");
    // Completing a flexible update can restart the app, so a running playthrough is saved before
    // the store is asked to do so.
    if (auto* playthrough = engine::Port<PlaythroughSaver>::Get(); playthrough && playthrough->IsPlaying())
        playthrough->Save();
    SmartDebug::Log("[GoogleAppUpdater.PerformFlexibleUpdate] Completing update.");
    auto result = std::make_shared<std::optional<StoreError>>();
    Platform::Store().CompleteUpdate([result](StoreError error) { *result = error; });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};
    const StoreError error = result->value_or(StoreError::NoError);
    // A player who cancels has made a choice, so that answer is not logged as an error.
    if (error != StoreError::NoError && error != StoreError::UserCanceled)
        SmartDebug::LogError(std::string("[GoogleAppUpdater] There was an error with the installation: ") +
                             ToString(error));
}

// Works in two steps: the review is requested first and launched from the callback only when the
// request succeeded. The try block catches what the request call throws; a callback that runs
// later is outside it.
void InAppReviewManager::ShowInappReview()
{
    engine::Log::Info("ShowInappReview called");
    try
    {
        Platform::Store().RequestReview(
            [](StoreError error)
            {
                if (error != StoreError::NoError)
                {
                    SmartDebug::LogError(std::string("InAppReview ") + ToString(error));
                    return;
                }
                Platform::Store().LaunchReview([] {});
            });
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(std::string("In app review: ") + error.what());
    }
}

} // namespace quillmere
