#pragma once

#include "engine/base/object.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class UiImage;
}

namespace quillmere
{

class Avatar;
class I18NText;
struct LeaderboardEntry;

// One row of a leaderboard: rank, picture, name and gems spent.
class LeaderboardItem : public engine::Component
{
public:
    engine::Handle<I18NText> gemsSpentText;
    engine::Handle<I18NText> playerNameText;
    engine::Handle<I18NText> rankText;
    engine::Handle<engine::UiImage> displayPicImage;
    // When set, the picture shows in it, and the name's first letter until there is one.
    engine::Handle<Avatar> avatar;
    engine::Handle<engine::UiImage> backgroundImage;
    std::shared_ptr<const engine::Sprite> currentUserBackgroundSprite;

    void SetGemsSpent(std::int64_t value);
    void SetPlayerName(const std::string& value);
    void SetRank(std::int64_t value);
    void SetDisplayPicture(const std::optional<engine::Sprite>& picture);
    void SetBackgroundColor(glm::vec4 colour);

    // The entry as it is now; a picture that arrives later shows through ShowPicture.
    void Show(const LeaderboardEntry& entry);
    void ShowPicture(const LeaderboardEntry& entry);

private:
    // The picture's look before any picture: what a row without one goes back to.
    struct Placeholder
    {
        std::shared_ptr<const engine::Sprite> sprite;
        glm::vec4 colour{1};
        int type = 0;
    };
    std::optional<Placeholder> placeholder_;
};

} // namespace quillmere
