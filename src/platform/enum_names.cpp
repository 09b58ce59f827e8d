/*
 * Turns three platform enums into fixed names through overloads of one function, so the argument's
 * type picks the table. Each overload returns a string literal, so the pointer is never null,
 * stays valid for the whole run and must not be freed. A value that matches no case gets that
 * overload's catch-all name.
 */
#include "platform/firebase.h"
#include "platform/store.h"

namespace quillmere
{

const char* ToString(DependencyStatus status)
{
    // There is no default label, which lets a compiler that checks enum switches warn when a new
    // enumerator has no name here.
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached by a number outside the enumerators: static_cast<DependencyStatus>(42) matches no
    // case and gives "UnavailableOther".
    return "UnavailableOther";
}

const char* ToString(UpdateStatus status)
{
    switch (status)
    {
    case UpdateStatus::Unknown:
        return "Unknown";
    case UpdateStatus::Pending:
        return "Pending";
    case UpdateStatus::Downloading:
        return "Downloading";
    case UpdateStatus::Downloaded:
        return "Downloaded";
    case UpdateStatus::Installing:
        return "Installing";
    case UpdateStatus::Installed:
        return "Installed";
    case UpdateStatus::Failed:
        return "Failed";
    case UpdateStatus::Canceled:
        return "Canceled";
    }
    return "Unknown";
}

const char* ToString(StoreError error)
{
    switch (error)
    {
    case StoreError::NoError:
        return "NoError";
    case StoreError::Unknown:
        return "Unknown";
    case StoreError::ApiNotAvailable:
        return "ApiNotAvailable";
    case StoreError::InvalidRequest:
        return "InvalidRequest";
    case StoreError::InstallUnavailable:
        return "InstallUnavailable";
    case StoreError::InstallNotAllowed:
        return "InstallNotAllowed";
    case StoreError::DownloadNotPresent:
        return "DownloadNotPresent";
    case StoreError::InternalError:
        return "InternalError";
    case StoreError::UserCanceled:
        return "UserCanceled";
    }
    // An unmatched number reads the same as StoreError::Unknown, so the text alone cannot tell the
    // two apart.
    return "Unknown";
}

} // namespace quillmere
