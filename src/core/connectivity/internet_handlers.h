#pragma once

#include "core/connectivity/internet_connection.h"
#include "engine/scene/component.h"

namespace quillmere
{

// A screen's listener to the connectivity monitor's changes, subscribed once from waking until destroyed.
// Waking writes "Started <name> script" to the engine log.
class InternetStatusListener : public engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override { subscription_.Cancel(); }

protected:
    using Handler = void (*)(InternetStatusArgs&);
    InternetStatusListener(const char* name, Handler handler) : name_(name), handler_(handler) {}

private:
    const char* name_;
    Handler handler_;
    engine::Subscription subscription_;
};

// What a change of connectivity means during play: offline mode, no popup.
class GameplayInternetHandler : public InternetStatusListener
{
public:
    GameplayInternetHandler() : InternetStatusListener("GameplayInternetHandler", &OnInternetStatusChanged) {}
    static void OnInternetStatusChanged(InternetStatusArgs& args);
};

// What a change of connectivity means on the homepage: the warning and the offline header, or a restart
// once the connection is back after a fatal start.
class HomepageInternetHandler : public InternetStatusListener
{
public:
    HomepageInternetHandler() : InternetStatusListener("HomepageInternetHandler", &OnInternetStatusChanged) {}
    static void OnInternetStatusChanged(InternetStatusArgs& args);
};

} // namespace quillmere
