#pragma once

namespace quillmere
{

inline constexpr const char* ScratchSceneName = "Scratch";

// A scene of the engine's widgets, to try them by hand until there is a story to play.
void RegisterScratchScene();

} // namespace quillmere
