#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class ExitGameplayLoader;

// The way out of gameplay as the gameplay scene shows it: on `canvas` (a full-screen canvas above the story,
// of the loader's own, as it leaves the gameplay scene with the loader and ends with it), the loader with its
// opaque fader and the end page, both hidden until leaving begins.
ExitGameplayLoader& BuildExitGameplayLoader(engine::RectTransform& canvas);

} // namespace quillmere
