#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

// Adds what takes a story from its poster to a running episode and back: the poster loader and the content
// API on the object that keeps the app's services across scenes, and the episode loader with its loading
// screen, which load the gameplay scene and return to the main scene; and serves what the end of an
// episode asks of the content and the account. Call once, after the app's services exist.
void AddStoryLoading(engine::GameObject& keeper);

} // namespace quillmere
