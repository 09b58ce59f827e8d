#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

// Adds the content services to the object that keeps the app's services across scenes (the episode content
// API and the poster loader), and makes the content loader with its loading screen on an object of its own,
// also kept: "play" then takes an episode to the gameplay scene, and an aborted load returns to the main
// scene's story page.
void AddContentServices(engine::GameObject& keeper);

} // namespace quillmere
