/*
 * Acts out an app store's update and review flows with timed callbacks and sheets that the reader
 * answers. StartUpdate either refuses, or hands a list of statuses to Report, which plays them one
 * by one and keeps the download and install flags in step. A flexible update stops at Downloaded
 * and needs CompleteUpdate to install it, while an immediate one asks first and then runs through
 * to Installed.
 */
#include "platform/local/local_app_store.h"

#include "engine/base/log.h"

#include <memory>
#include <utility>
#include <vector>

namespace quillmere
{

// The answer is fixed at the time of the call, so an OfferUpdate made before the callback runs
// does not change it.
void LocalAppStore::GetUpdateInfo(std::function<void(UpdateInfo)> done)
{
    // The store's availability values: 1 no update, 2 an update is available.
    UpdateInfo info{true, StoreError::NoError, settings_.updateAvailable ? 2 : 1};
    AfterFrames(1, lifetime_.Guard([done = std::move(done), info] { done(info); }));
}

// Takes the first status off the list, reports it after framesPerStatus frames and then calls
// itself with the rest; an empty list ends the chain. With the default of 2, Pending, Downloading
// and Downloaded each wait two more frames.
void LocalAppStore::Report(std::vector<UpdateStatus> statuses, std::function<void(UpdateStatus)> status)
{
    if (statuses.empty())
        return;
    auto first = statuses.front();
    statuses.erase(statuses.begin());
    AfterFrames(settings_.framesPerStatus,
                lifetime_.Guard(
                    [this, first, statuses = std::move(statuses), status = std::move(status)]
                    {
                        // True from the Downloading step until the next status arrives, and
                        // StartUpdate refuses a new update in that time.
                        downloading_ = first == UpdateStatus::Downloading;
                        if (first == UpdateStatus::Downloaded)
                            downloaded_ = true;
                        if (first == UpdateStatus::Installed)
                            installed_ = true;
                        // The flags are set before this call, so a handler that calls
                        // CompleteUpdate on Downloaded finds the download present.
                        status(first);
                        Report(statuses, status);
                    }));
}

void LocalAppStore::StartUpdate(UpdateKind kind, std::function<void(UpdateStatus)> status)
{
    if (!settings_.updateAvailable || downloading_)
    {
        engine::Log::Warning(std::string("[LocalAppStore] No update can start: ") +
                             (downloading_ ? "one is downloading." : "none is offered."));
        // The refusal arrives a frame later as a status, so the caller handles it in the same
        // place as any other outcome.
        AfterFrames(1, lifetime_.Guard([status] { status(UpdateStatus::Failed); }));
        return;
    }
    if (kind == UpdateKind::Flexible)
    {
        Report({UpdateStatus::Pending, UpdateStatus::Downloading, UpdateStatus::Downloaded},
               std::move(status));
        return;
    }
    AskReader({"App update", "This version can no longer be used. Update Quillmere now?", "Update", "Cancel"},
              lifetime_.Guard(std::function<void(bool)>(
                  [this, status = std::move(status)](bool accepted)
                  {
                      if (!accepted)
                      {
                          // Declining reports Canceled straight from the sheet's answer and starts
                          // no statuses, so the flags keep their values.
                          status(UpdateStatus::Canceled);
                          return;
                      }
                      Report({UpdateStatus::Pending, UpdateStatus::Downloading, UpdateStatus::Downloaded,
                              UpdateStatus::Installing, UpdateStatus::Installed},
                             status);
                  })));
}

void LocalAppStore::CompleteUpdate(std::function<void(StoreError)> done)
{
    // Only a Downloaded status sets this flag. Declining the sheet below leaves it set, so a later
    // call can ask again without another download.
    if (!downloaded_)
    {
        engine::Log::Warning("[LocalAppStore] No downloaded update to complete.");
        AfterFrames(1, lifetime_.Guard([done] { done(StoreError::DownloadNotPresent); }));
        return;
    }
    AskReader({"App update", "The update is downloaded. Install the update now?", "Install", "Not now"},
              lifetime_.Guard(std::function<void(bool)>(
                  [this, done = std::move(done)](bool accepted)
                  {
                      if (accepted)
                      {
                          installed_ = true;
                          engine::Log::Info(
                              "[LocalAppStore] The update is installed; the stand-in carries on.");
                      }
                      done(accepted ? StoreError::NoError : StoreError::UserCanceled);
                  })));
}

void LocalAppStore::RequestReview(std::function<void(StoreError)> done)
{
    AfterFrames(1, lifetime_.Guard([done = std::move(done)] { done(StoreError::NoError); }));
}

// The caller is told that the sheet is finished, not what the reader chose; the answer goes only
// to the log.
void LocalAppStore::LaunchReview(std::function<void()> done)
{
    AskReader({"Rate Quillmere", "Enjoying Quillmere? Rate it in the store.", "Rate", "Not now"},
              lifetime_.Guard(std::function<void(bool)>(
                  [done = std::move(done)](bool accepted)
                  {
                      engine::Log::Info(std::string("[LocalAppStore] Review sheet: ") +
                                        (accepted ? "rated." : "not now."));
                      done();
                  })));
}

} // namespace quillmere
