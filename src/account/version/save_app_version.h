#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string>

namespace quillmere
{

// Records on the backend, in the player's public user data, which app version the player runs. Once per run,
// when its object starts; nothing is written when the app starts offline.
class SaveAppVerOnPlayfab : public engine::Component
{
public:
    static constexpr const char* AppVersionKey = "app_version";

    // Writes one public user-data value once the backend login is complete, past the user-data store.
    engine::Routine SaveAppVersion(std::string key, std::string value);

protected:
    void Start() override;
};

} // namespace quillmere
