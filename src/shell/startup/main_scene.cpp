/*
 * Puts together the main scene: one canvas, a page manager and a modal manager on it, and a
 * builder declared under a tag for each screen. The canvas starts transparent and stays so here;
 * revealing it is left to the scene switch. The first-run screens get a separate function and a
 * higher sort order, and the story services another, so that both can be made apart from the
 * canvas.
 */
#include "shell/startup/main_scene.h"

#include "account/leaderboard/leaderboard_api.h"
#include "account/phone/phone_link_modal.h"
#include "account/wallet/daily_reward_popup.h"
#include "account/wallet/not_enough_gems_modal.h"
#include "ads/house/popup_ad_modal.h"
#include "ads/video/video_ads_manager.h"
#include "core/connectivity/internet_handlers.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/homepage_screens.h"
#include "shell/homepage/poster_loader_posters.h"
#include "shell/leaderboard/leaderboard_view.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/onboarding/first_time_screen_manager.h"
#include "shell/onboarding/onboarding_view.h"
#include "shell/referrals/referrals_view.h"
#include "shell/settings/settings_view.h"
#include "shell/startup/first_screens.h"
#include "shell/startup/persistence.h"
#include "shell/story_page/player_story_services.h"
#include "shell/story_page/story_page_screens.h"
#include "shell/vote/shell_exit_screens.h"
#include "shell/widgets/drag_passthrough.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{

namespace
{
// Above the pages and modals of the main canvas.
constexpr int FirstRunSortOrder = 10;
} // namespace

void BuildMainScene(engine::Scene&)
{
    using namespace widgets;
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("MainCanvas", 0);
    canvas.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    // The screen the scene switch reveals: hidden (and its controller off) until then.
    auto& group = canvas.Owner().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);

    // Made before the page manager because the homepage's declaration below needs both.
    auto& homepage = AddHomepageController(canvas);
    canvas.Owner().AddComponent<DragThresholdDPI>();

    // The same tag names the page to start with and the root page, so the two must change
    // together.
    auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
    DeclareHomepage(homepage, pages, PosterLoaderPosters::Shared());
    engine::GameObject::Create("HomepageInternetHandler").AddComponent<HomepageInternetHandler>();
    // Has to come before the search and the story page are declared, as both register with it; the
    // story page needs the page manager as well.
    auto& modals = ModalManager::Create(canvas);
    DeclareSearch(modals, PosterLoaderPosters::Shared());
    // Modals whose build returns a component add it to the modal's `SensitiveComponents`, as here;
    // the video ad below adds none.
    modals.Declare(PopupAdModal::Tag, [](engine::RectTransform& view, Modal& modal)
                   { modal.SensitiveComponents.push_back(PopupAdModal::Build(view)); });
    modals.Declare(VideoAdsManager::Tag,
                   [](engine::RectTransform& view, Modal&) { VideoAdsManager::Build(view); });
    DeclareStoryPage(pages, modals);
    pages.Declare("leaderboard", BuildLeaderboardPage);
    engine::GameObject::Create("LeaderboardApi").AddComponent<LeaderboardApi>();
    pages.Declare("referrals", BuildReferralsPage);
    modals.Declare("settings", BuildSettingsModal);
    modals.Declare(PhoneLinkModal::Tag, [](engine::RectTransform& view, Modal& modal)
                   { modal.SensitiveComponents.push_back(PhoneLinkModal::Build(view)); });
    modals.Declare(DailyRewardPopup::Tag, [](engine::RectTransform& view, Modal& modal)
                   { modal.SensitiveComponents.push_back(DailyRewardPopup::Build(view)); });
    modals.Declare(NotEnoughGemsModal::Tag, [](engine::RectTransform& view, Modal& modal)
                   { modal.SensitiveComponents.push_back(NotEnoughGemsModal::Build(view)); });
    // A start that resumed a story has made these already, in which case the call changes nothing.
    EnsureStoryServices();
}

FirstRunScreen& BuildMainFirstRun()
{
    // Sort order 10 against the main canvas's 0 keeps these screens on top.
    return BuildFirstRunScreens(FirstRunSortOrder);
}

// Can be called repeatedly: a connected `StoryPageServices` port is the sign that the services
// exist, so a second call returns before creating another object.
void EnsureStoryServices()
{
    // The story screens' services and the way out of gameplay outlive the main scene while gameplay runs.
    if (engine::Port<StoryPageServices>::Get())
        return;
    auto& services = engine::GameObject::Create("StoryServices");
    // The marker component, rather than a direct call to the scene manager, lets `RestartCleaner`
    // find this object. Having no `PersistObject`, it is destroyed on a full restart, and a later
    // call can make it again.
    services.AddComponent<DontDestroyOnLoad>();
    services.AddComponent<PlayerStoryServices>();
    services.AddComponent<ShellExitScreens>();
}

} // namespace quillmere
