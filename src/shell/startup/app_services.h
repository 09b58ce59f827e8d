#pragma once

#include <filesystem>

namespace engine
{
class GameObject;
}

namespace quillmere
{

// The services every scene leans on (the content cache, the start-up documents, the platform start-up,
// product analytics, the run state, the store's update check and review request, the login, the player state
// and its wallet), the global dialog and the loading overlay: made once, kept across scene loads and
// restarts. The cache lives in `dataFolder`.
engine::GameObject& CreateAppServices(const std::filesystem::path& dataFolder);

} // namespace quillmere
