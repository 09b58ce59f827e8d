#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Button;
class CanvasGroup;
class GameObject;
class Texture;
class UiImage;
} // namespace engine

namespace quillmere
{

class Avatar;
class I18NText;
class Leaderboard;

// The page "leaderboard": the player's card with three statistics, and below it either the login panel or
// the board of gems spent among friends or globally, with the switch between them and the logout button.
// The boards come from the leaderboard service; the page waits for the one it shows.
class LeaderboardPage : public engine::Component
{
public:
    enum class Mode
    {
        LoggedOut = 0,
        Friends = 1,
        Global = 2,
    };

    engine::Handle<I18NText> playerNameText;
    engine::Handle<engine::UiImage> playerAvatarImage;
    std::shared_ptr<const engine::Sprite> defaultAvatarSprite;
    // When set, the card's avatar: the picture, else the name's first letter (a person for a guest).
    engine::Handle<Avatar> playerAvatar;
    engine::Handle<I18NText> storiesValueText;
    engine::Handle<I18NText> referralsValueText;
    engine::Handle<I18NText> gemsValueText;

    engine::Handle<Leaderboard> leaderboard;
    engine::Handle<engine::GameObject> leaderboardGameObject;
    engine::Handle<engine::GameObject> loggedOutGameObject;
    engine::Handle<I18NText> loginRewardText;
    engine::Handle<engine::CanvasGroup> logoutButtonCanvasGroup;

    engine::Handle<engine::Button> friendsButton;
    engine::Handle<engine::Button> globalButton;
    engine::Handle<engine::GameObject> friendsActiveText;
    engine::Handle<engine::GameObject> friendsInactiveText;
    engine::Handle<engine::GameObject> globalActiveText;
    engine::Handle<engine::GameObject> globalInactiveText;

    // The header bar the page shows while it is open; each may be absent.
    engine::Handle<engine::GameObject> headerBackButton;
    engine::Handle<I18NText> headerText;
    engine::Handle<engine::GameObject> currencyButtons;

    Mode CurrentMode() const { return mode_; }

    // None shows the default avatar.
    void SetAvatarSprite(const std::shared_ptr<engine::Texture>& picture);
    // None shows the UI string "Guest".
    void SetPlayerName(const std::optional<std::string>& name);
    void SetStories(int value);
    void SetReferrals(int value);
    void SetGems(int value);

    void SetModeFriends() { SetMode(Mode::Friends); }
    void SetModeGlobal() { SetMode(Mode::Global); }
    void OnLoginClicked();
    void OnLogoutClicked();

    void SetMode(Mode mode);
    void InitialiseValues();
    void OnLanguageChanged();

    // The header's title in a month: the UI string "__LeaderboardHeader" whose {0} is the month and year
    // written "MMM, yyyy" in the current language's culture.
    static std::string HeaderTitle(int year, int month);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Show(Mode mode);
    engine::Routine PerformLogin();
    void Subscribe();
    void ShowHeader(bool show);

    Mode mode_ = Mode::LoggedOut;
    // Grows with every board shown, so that an earlier board's pictures stop filling in.
    int shown_ = 0;
    engine::Subscription languageChanged_;
    engine::Subscription loginStatusChanged_;
    engine::Subscription displayNameUpdated_;
    engine::Subscription avatarSpriteUpdated_;
    engine::Subscription gemsSpentUpdated_;
    engine::Subscription referralsMadeUpdated_;
    engine::Subscription storiesPlayedUpdated_;
};

// Opens the page "homepage" at once and reveals the homepage's controller and view; false when the scene
// has none. What a login or logout returns to, once its scene reload has ended.
bool ShowHomepage();
// The same, logging the error "Can't find homepage manager." when the scene has none.
void ReturnToHomepage();

} // namespace quillmere
