#pragma once

#include "engine/routine/routine.h"

namespace quillmere
{

class GameplayManager;

// Saves on a timer of unscaled time, one save at a time; the interval counts from the end of the previous
// save.
class Autosave
{
public:
    bool IsSaving() const { return saving_; }
    // Each frame while playing.
    void Tick(GameplayManager& manager);

private:
    engine::Routine Run(GameplayManager* manager);

    double lastSave_ = 0;
    bool saving_ = false;
};

} // namespace quillmere
