#pragma once

#include "core/ports/offline_header.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <vector>

namespace quillmere
{

class Bookshelf;
class Config;

// The homepage's offline-mode header, shown while the app is offline, with a button that reloads the app's
// data in place (the start-up's documents through the content cache, the login when it was lost, the
// banners' pictures, the cache manifest) without leaving the homepage. A document that cannot be fetched
// again leaves the one already held. Serves OfflineHeader while it lives; Instance is the live panel.
class OfflineModePanel : public engine::Component, public OfflineHeader
{
public:
    static OfflineModePanel* Instance() { return instance_; }

    // Re-stacked when the header shows or hides.
    engine::Handle<Bookshelf> bookshelf;
    float restartDelaySeconds = 2;

    bool isIndexFinished = false;
    bool isUILanguageLoadingFinished = false;

    void OfflineHeaderSetActive(bool shown) override;
    void OpenResetPrompt() override;
    void resetApp();
    void resetOfflineMode();
    void closeResetPopup();
    engine::Routine Load();
    // Whether a reload is under way.
    bool IsLoading() const { return loading_; }
    int FinishedLoads() const { return finishedLoads_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine GetIndex(Config config);
    engine::Routine GetUILanguage(Config config);
    engine::Routine RestartLater();

    bool loading_ = false;
    int finishedLoads_ = 0;
    static inline OfflineModePanel* instance_ = nullptr;
};

} // namespace quillmere
