#pragma once

#include "core/connectivity/internet_connection.h"
#include "engine/scene/component.h"

namespace quillmere
{

// What a change of connectivity means during play: offline mode, no popup.
class GameplayInternetHandler : public engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override { subscription_.Cancel(); }
    static void OnInternetStatusChanged(InternetStatusArgs& args);

private:
    engine::Subscription subscription_;
};

// What a change of connectivity means on the homepage: the warning and the offline header, or a restart
// once the connection is back after a fatal start.
class HomepageInternetHandler : public engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override { subscription_.Cancel(); }
    static void OnInternetStatusChanged(InternetStatusArgs& args);

private:
    engine::Subscription subscription_;
};

} // namespace quillmere
