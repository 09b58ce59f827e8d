/*
 * Drives the leaderboard page: fills the player's card, chooses between the login panel and the
 * board, and shows a board once the service has it. OnEnable subscribes and then writes every
 * value once; later changes come through the events until OnDisable drops them. A change of login
 * status runs InitialiseValues again, which picks the mode, and SetMode starts the routine that
 * waits for that mode's board. Such routines can overlap, so each compares mode_ or shown_ after
 * waiting to learn whether it has been overtaken.
 */
#include "shell/leaderboard/leaderboard_page.h"

#include "account/economy/iap_manager.h"
#include "account/leaderboard/leaderboard_api.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "shell/leaderboard/leaderboard.h"
#include "shell/navigation/page_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/startup/first_screens.h"
#include "shell/widgets/avatar.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <algorithm>
#include <ctime>

namespace quillmere
{

namespace
{
constexpr float LoginOverlaySeconds = 60;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (auto* target = object.Get())
        target->SetActive(active);
}

void SetLabel(const engine::Handle<I18NText>& label, const std::string& text)
{
    if (auto* target = label.Get())
        target->SetText(text);
}
} // namespace

// The homepage object is looked for among inactive objects too, as it may be switched off while
// another page shows. The result tells whether that object was found, not whether the page manager
// opened its page.
bool ShowHomepage()
{
    if (auto* pages = PageManager::Instance())
        pages->Open("homepage", false, {});
    auto* homepage = engine::SceneManager::FindObjectOfType<HomeScreen>(true);
    if (!homepage)
        return false;
    homepage->SetEnabled(true);
    homepage->Owner().SetActive(true);
    // Activating the object does not undo a canvas group that was hidden, so the group is shown
    // separately.
    if (auto* group = homepage->Owner().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::Show(*group);
    return true;
}

void ReturnToHomepage()
{
    if (!ShowHomepage())
        SmartDebug::LogError("Can't find homepage manager.");
}

std::string LeaderboardPage::HeaderTitle(int year, int month)
{
    // The fallback text has no {0}, so with it the title carries no date.
    const std::string format = UiString("__LeaderboardHeader", "Leaderboard");
    auto* language = LanguageManager::Instance();
    // The day is 1 because a date needs one; the pattern does not print it. In an English culture,
    // 2024 and 3 give "Mar, 2024".
    const std::string date = language ? language->Culture().FormatDate("MMM, yyyy", year, month, 1)
                                      : CultureInfo().FormatDate("MMM, yyyy", year, month, 1);
    return FormatUiString(format, {date});
}

// Subscribing comes first, so a change made while the values are being written still arrives.
// OnLanguageChanged then fills the texts that InitialiseValues leaves alone: the header's title
// and the login reward.
void LeaderboardPage::OnEnable()
{
    Subscribe();
    InitialiseValues();
    OnLanguageChanged();
}

void LeaderboardPage::Subscribe()
{
    // Assigning replaces (and so cancels) an earlier subscription: each handler is held once.
    if (auto* language = LanguageManager::Instance())
        languageChanged_ =
            language->LanguageChanged.Subscribe([this](LanguageManager&) { OnLanguageChanged(); });
    if (auto* auth = PlayfabFacebookAuth::Instance())
        loginStatusChanged_ = auth->LoginStatusChanged.Subscribe([this] { InitialiseValues(); });
    // Without a player there is nothing further to follow; the language and login subscriptions
    // above still hold.
    auto* player = PlayerInfo::Instance();
    if (!player)
        return;
    displayNameUpdated_ = player->DisplayNameUpdated.Subscribe([this](const std::optional<std::string>& name)
                                                               { SetPlayerName(name); });
    avatarSpriteUpdated_ = player->AvatarSpriteUpdated.Subscribe([this](const PlayerInfo::Picture& picture)
                                                                 { SetAvatarSprite(picture); });
    gemsSpentUpdated_ = player->GemsSpentUpdated.Subscribe([this](int value) { SetGems(value); });
    referralsMadeUpdated_ =
        player->ReferralsMadeUpdated.Subscribe([this](int value) { SetReferrals(value); });
    storiesPlayedUpdated_ = player->StoriesPlayedUpdated.Subscribe([this](int value) { SetStories(value); });
}

void LeaderboardPage::OnDisable()
{
    // The handlers capture this page directly, so they are dropped here and not left to fire on a
    // disabled page. The next OnEnable subscribes again and reads all values afresh.
    languageChanged_ = {};
    loginStatusChanged_ = {};
    displayNameUpdated_ = {};
    avatarSpriteUpdated_ = {};
    gemsSpentUpdated_ = {};
    referralsMadeUpdated_ = {};
    storiesPlayedUpdated_ = {};
    ShowHeader(false);
}

void LeaderboardPage::ShowHeader(bool show)
{
    SetActive(headerBackButton, show);
    if (auto* title = headerText.Get())
    {
        title->Owner().SetActive(show);
        // The title can be seen only if its parent is active. Hiding leaves the parent as it is,
        // as other things may stand in it.
        if (show && title->Owner().Parent())
            title->Owner().Parent()->SetActive(true);
    }
    // The currency buttons take the opposite state: they give way while the page's header shows
    // and come back when the page is disabled.
    SetActive(currencyButtons, !show);
}

// Runs when the page is enabled and again at each change of login status. Without a player the
// name and the three numbers keep their last text, and the page counts as logged out.
void LeaderboardPage::InitialiseValues()
{
    auto* player = PlayerInfo::Instance();
    if (player)
    {
        SetPlayerName(player->DisplayName());
        SetStories(player->StoriesPlayed());
        SetReferrals(player->ReferralsMade());
        SetGems(player->GemsSpent());
        SetAvatarSprite(player->AvatarSprite());
    }
    else
        SetAvatarSprite(nullptr);
    // A logged-in player starts on the friends board, even if the global one was chosen before.
    SetMode(player && player->IsLoggedIn() ? Mode::Friends : Mode::LoggedOut);
    ShowHeader(true);
}

void LeaderboardPage::OnLanguageChanged()
{
    // The name is written again because a guest's name is itself a translated text.
    if (auto* player = PlayerInfo::Instance())
        SetPlayerName(player->DisplayName());
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 stand for March 2024.
    SetLabel(headerText, HeaderTitle(local.tm_year + 1900, local.tm_mon + 1));
    const int reward = IAPManager::Instance() ? IAPManager::Instance()->LoginGemsReward : 0;
    SetLabel(loginRewardText,
             FormatUiString(UiString("__XGemsFree", "{0} Gems free"), {std::to_string(reward)}));
}

void LeaderboardPage::SetAvatarSprite(const std::shared_ptr<engine::Texture>& picture)
{
    if (auto* avatar = playerAvatar.Get())
        avatar->SetPicture(
            picture ? std::make_shared<const engine::Sprite>(engine::Sprite::FromTexture(picture)) : nullptr);
    auto* image = playerAvatarImage.Get();
    if (!image)
        return;
    if (picture)
        image->SetSprite(std::make_shared<const engine::Sprite>(engine::Sprite::FromTexture(picture)));
    else
        image->SetSprite(defaultAvatarSprite);
}

void LeaderboardPage::SetPlayerName(const std::optional<std::string>& name)
{
    auto* label = playerNameText.Get();
    if (!label)
        return;
    label->SetText(name ? *name : UiString("__Guest", "Guest"));
    label->ForceRebuild();
    if (auto* avatar = playerAvatar.Get())
        avatar->SetName(name.value_or(""));
}

void LeaderboardPage::SetStories(int value)
{
    SetLabel(storiesValueText, std::to_string(value));
}

void LeaderboardPage::SetReferrals(int value)
{
    SetLabel(referralsValueText, std::to_string(value));
}

void LeaderboardPage::SetGems(int value)
{
    SetLabel(gemsValueText, std::to_string(value));
}

void LeaderboardPage::SetMode(Mode mode)
{
    // Set before the routine starts, since Show compares its own mode with this one to see whether
    // it is still wanted.
    mode_ = mode;
    const bool loggedOut = mode == Mode::LoggedOut;
    SetActive(loggedOutGameObject, loggedOut);
    SetActive(leaderboardGameObject, !loggedOut);
    if (auto* logout = logoutButtonCanvasGroup.Get())
    {
        // The button is hidden by its alpha and not switched off, so it keeps its place in the
        // layout. Alpha alone would leave it open to taps, hence the two other settings.
        logout->SetAlpha(loggedOut ? 0.0f : 1.0f);
        logout->SetInteractable(!loggedOut);
        logout->SetBlocksRaycasts(!loggedOut);
    }
    if (loggedOut)
        return;
    const bool friends = mode == Mode::Friends;
    // The tab of the current board cannot be tapped; only the other one can, so a tap always
    // changes the board.
    if (auto* button = friendsButton.Get())
        button->SetInteractable(!friends);
    if (auto* button = globalButton.Get())
        button->SetInteractable(friends);
    SetActive(friendsActiveText, friends);
    SetActive(friendsInactiveText, !friends);
    SetActive(globalActiveText, !friends);
    SetActive(globalInactiveText, friends);
    StartRoutine(Show(mode));
}

// Waits in two stages: first for the board itself, then for its pictures, which come in one by
// one. The mode is a copy, so it stays the one this routine was started for.
engine::Routine LeaderboardPage::Show(Mode mode)
{
    auto board = [mode]() -> LeaderboardApi::Board
    {
        // Looked up at every check, so a service that appears later is still found; a missing
        // service counts as a board that has not arrived.
        auto* api = LeaderboardApi::Instance();
        if (!api)
            return nullptr;
        return mode == Mode::Friends ? api->FriendLeaderboardEntries() : api->GlobalLeaderboardEntries();
    };
    co_await engine::WaitUntil{[board] { return board() != nullptr; }};
    // The mode may have changed during the wait. Without this check a late friends board would
    // replace the global one.
    if (mode_ != mode)
        co_return;
    const LeaderboardApi::Board shown = board();
    // Two routines of the same mode can both get this far; the number makes the earlier one stop
    // when the later one shows its board.
    const int generation = ++shown_;
    if (auto* rows = leaderboard.Get())
        rows->Show(*shown);
    // The service fills the pictures into the same rows as they arrive: each shows as soon as it is known.
    auto pictures = [shown]
    {
        return std::count_if(shown->begin(), shown->end(),
                             [](const LeaderboardEntry& entry) { return entry.DisplayPicture.has_value(); });
    };
    // With 20 entries and 5 pictures known, this waits until the count is no longer 5, refreshes
    // the rows, and ends at 20. An empty board skips the loop. If some picture never comes, the
    // routine waits until another board is shown.
    for (auto known = pictures(); known < static_cast<std::ptrdiff_t>(shown->size());)
    {
        // The generation is part of the condition so that an overtaken routine wakes up and ends,
        // even if its own pictures never change.
        co_await engine::WaitUntil{[this, generation, pictures, known]
                                   { return shown_ != generation || pictures() != known; }};
        if (shown_ != generation)
            co_return;
        known = pictures();
        if (auto* rows = leaderboard.Get())
            rows->ShowPictures(*shown);
    }
}

void LeaderboardPage::OnLoginClicked()
{
    SmartDebug::Log("LeaderboardPage.OnLoginButtonClicked");
    StartRoutine(PerformLogin());
}

engine::Routine LeaderboardPage::PerformLogin()
{
    LoadingOverlayManager::Show(LoginOverlaySeconds);
    // The login runs as a routine of the auth object, and this one resumes when it ends. No result
    // is read here: a new login status reaches the page through LoginStatusChanged.
    if (auto* auth = PlayfabFacebookAuth::Instance())
        co_await auth->StartRoutine(auth->FacebookLogin({}));
    LoadingOverlayManager::Hide();
}

void LeaderboardPage::OnLogoutClicked()
{
    // The callback captures nothing of the page, so it does not depend on the page still existing
    // when the logout ends.
    if (auto* auth = PlayfabFacebookAuth::Instance())
        auth->Logout([] { ReturnToHomepage(); });
}

} // namespace quillmere
