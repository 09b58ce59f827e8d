#pragma once

#include "engine/routine/routine.h"

namespace quillmere
{

class Config;

// The start-up's documents through the content cache, fetched by the splash and again by the offline
// header's reload: only a fetched and parsed document replaces the one DataManager holds.
// The story index; the caller says when it has finished.
engine::Routine FetchIndex(Config config);
// The item catalogue; the in-app purchases start once a catalogue is held.
engine::Routine FetchCatalogue(Config config);
// The house ads' documents.
engine::Routine FetchAds(Config config);

// Whether the player's preferences have been read.
bool PreferencesReady();

} // namespace quillmere
