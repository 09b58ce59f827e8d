#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

struct AdSettings;

// Registers the records of the house-ads document, hands the ad networks' settings to the ad facade, and
// serves what the shell and the ads ask of each other (the house ads at start-up and on the homepage, the
// story video's stop, the story page and the modals' closes). Call once, after the platform is installed.
void ConnectAds(const AdSettings& settings);

// Adds the ad facade and the house-ads loader to the object that keeps the app's services across scenes; the
// facade starts once the configuration and the house-ads document are held.
void AddAdServices(engine::GameObject& keeper);

} // namespace quillmere
