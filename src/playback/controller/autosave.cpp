/*
 * Saves progress at a set interval while a story and an episode are present. Tick runs each frame
 * and starts Run as a routine on the manager; saving_ makes later ticks return until that routine
 * ends.
 */
#include "playback/controller/autosave.h"

#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/ports/progress_store.h"

namespace quillmere
{

void Autosave::Tick(GameplayManager& manager)
{
    if (saving_)
        return;
    if (engine::Time::UnscaledTime() - lastSave_ < Settings::SaveProgressInterval())
    {
        // Asks the engine for a frame at the moment the save falls due: a last save at 100 and an
        // interval of 30 give 130.
        engine::Engine::FrameDueAt(engine::Timeline::Unscaled, lastSave_ + Settings::SaveProgressInterval());
        return;
    }
    if (manager.GetStory() && manager.GetEpisode())
        manager.StartRoutine(Run(&manager));
    else
        lastSave_ = engine::Time::UnscaledTime();
}

engine::Routine Autosave::Run(GameplayManager* manager)
{
    saving_ = true;
    // The destructor runs however the routine ends, even if it is destroyed while waiting, so
    // saving_ cannot stay set and block later saves.
    struct Guard
    {
        Autosave* self;
        ~Guard()
        {
            self->saving_ = false;
            self->lastSave_ = engine::Time::UnscaledTime();
        }
    } guard{this};
    if (auto* store = engine::Port<ProgressStore>::Get())
        co_await store->SaveProgressAsync(*manager->GetStory(), *manager->GetEpisode(),
                                          [manager = engine::Handle<GameplayManager>(manager)]
                                          { return manager ? manager->CaptureRecord() : std::nullopt; });
}

} // namespace quillmere
