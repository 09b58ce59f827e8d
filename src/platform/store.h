#pragma once

#include <functional>
#include <string>

namespace quillmere
{

// The app store's update statuses and error codes, by their store values.
enum class UpdateStatus
{
    Unknown = 0,
    Pending = 1,
    Downloading = 2,
    Downloaded = 3,
    Installing = 4,
    Installed = 5,
    Failed = 6,
    Canceled = 7
};
const char* ToString(UpdateStatus status);

enum class StoreError
{
    NoError = 0,
    Unknown = 1,
    ApiNotAvailable = 2,
    InvalidRequest = 3,
    InstallUnavailable = 4,
    InstallNotAllowed = 5,
    DownloadNotPresent = 6,
    InternalError = 7,
    UserCanceled = 10
};
const char* ToString(StoreError error);

struct UpdateInfo
{
    bool succeeded = false;
    StoreError error = StoreError::NoError;
    // The store's availability value; 2 means that an update is available.
    int availability = 0;
};

enum class UpdateKind
{
    Immediate,
    Flexible
};

// The store's in-app update and in-app review. Callbacks run on the main thread.
class AppStore
{
public:
    virtual ~AppStore() = default;
    virtual void GetUpdateInfo(std::function<void(UpdateInfo)> done) = 0;
    // Reports each status change of the update; the last report is a final status.
    virtual void StartUpdate(UpdateKind kind, std::function<void(UpdateStatus)> status) = 0;
    virtual void CompleteUpdate(std::function<void(StoreError)> done) = 0;
    virtual void RequestReview(std::function<void(StoreError)> done) = 0;
    virtual void LaunchReview(std::function<void()> done) = 0;
};

} // namespace quillmere
