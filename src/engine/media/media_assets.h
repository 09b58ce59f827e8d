#pragma once

namespace engine
{

// Lets asset bundles hold sounds: an entry loaded as an AudioClip is decoded from its bytes (a damaged one
// logs an error naming the bundle entry and loads nothing). Call once at start-up.
void RegisterMediaAssets();

} // namespace engine
