#pragma once

#include "engine/scene/component.h"
#include "flowchart/runtime/camera/camera_manager.h"
#include "flowchart/runtime/music_manager.h"

#include <mutex>

namespace verdel
{

class GlobalVariables;

// Holders of services that only stock commands and event handlers use, which episodes do not: kept empty.
class EventDispatcher : public engine::Component
{
};
class SaveManager : public engine::Component
{
};
class NarrativeLog : public engine::Component
{
};

// The runtime's process-wide holder of shared services. Made on first use on an object "VerdelManager" that
// survives scene loads (and the app's full restart, as it carries no keep marker); once destroyed, at quit,
// Instance answers none with a warning.
class VerdelManager : public engine::Component
{
public:
    static VerdelManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    CameraManager* GetCameraManager() const { return camera_; }
    MusicManager* GetMusicManager() const { return music_; }
    EventDispatcher* GetEventDispatcher() const { return events_; }
    GlobalVariables* GetGlobalVariables() const { return globals_; }
    SaveManager* GetSaveManager() const { return save_; }
    NarrativeLog* GetNarrativeLog() const { return log_; }

    // A new engine in the same process (tests) may make a manager again.
    static void ForgetQuitting() { applicationIsQuitting_ = false; }

private:
    static inline VerdelManager* instance_ = nullptr;
    static inline bool applicationIsQuitting_ = false;
    static std::mutex& CreationLock();

    CameraManager* camera_ = nullptr;
    MusicManager* music_ = nullptr;
    EventDispatcher* events_ = nullptr;
    GlobalVariables* globals_ = nullptr;
    SaveManager* save_ = nullptr;
    NarrativeLog* log_ = nullptr;
};

} // namespace verdel
