/*
 * Turns the monitor's connectivity changes into flags, popups and header state for the screen that
 * is showing. A listener subscribes on waking, and its static handler then answers through the
 * same args object it was given. The monitor reads that answer back after raising the event.
 */
#include "core/connectivity/internet_handlers.h"

#include "core/ports/offline_header.h"
#include "engine/base/log.h"
#include "engine/base/port.h"

namespace quillmere
{

void InternetStatusListener::Awake()
{
    engine::Log::Info(std::string("Started ") + name_ + " script");
    subscription_ = InternetConnection::InternetStatusChanged().Subscribe(handler_);
}

void GameplayInternetHandler::OnInternetStatusChanged(InternetStatusArgs& args)
{
    // Marking the event handled keeps the monitor from ending offline mode by itself, so this
    // handler has to do so below.
    args.isHandled = true;
    args.SubcriberName = "gameplay";
    if (!args.isConnected)
    {
        InternetConnection::SetOffline();
        engine::Log::Info("[GameplayInternetHandler].OnInternetStatusChanged no internet");
    }
    else if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ResetShowPopup();
        engine::Log::Info("[GameplayInternetHandler].OnInternetStatusChanged connected So Hide popups");
    }
}

void HomepageInternetHandler::OnInternetStatusChanged(InternetStatusArgs& args)
{
    args.isHandled = true;
    args.SubcriberName = "homepage";
    auto* header = engine::Port<OfflineHeader>::Get();
    if (!args.isConnected)
    {
        // Set here as well because ShowPopup returns before setting it when a popup was already
        // shown or the fatal flag is up.
        InternetConnection::SetOffline();
        InternetConnection::ShowPopup();
        if (header)
        {
            engine::Log::Info("[HomepageInternetHandler].OnInternetStatusChanged no internet");
            header->OfflineHeaderSetActive(true);
        }
    }
    else if (InternetConnection::IsFatal() && InternetConnection::IsOfflineMode())
    {
        // This case comes before the plain offline one, which would clear offline mode but leave
        // the fatal flag set.
        if (header)
        {
            engine::Log::Info("[HomepageInternetHandler].OnInternetStatusChanged connected Restart app");
            header->OfflineHeaderSetActive(true);
            header->OpenResetPrompt();
        }
    }
    else if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ResetShowPopup();
        if (header)
            header->OfflineHeaderSetActive(false);
        engine::Log::Info("[HomepageInternetHandler].OnInternetStatusChanged connected So Hide popups");
    }
}

} // namespace quillmere
