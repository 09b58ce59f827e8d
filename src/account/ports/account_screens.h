#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace quillmere
{

// What the login needs of the shell's screens: the loading overlay that reloads the scene, and the homepage.
class AccountScreens
{
public:
    virtual ~AccountScreens() = default;
    // Puts the overlay up and reloads the current scene; `completion` runs once the reload has finished,
    // which waits for Hide.
    virtual void ShowAndReload(double maximumSeconds, bool hideOnReload,
                               std::function<void()> completion) = 0;
    virtual void HideOverlay() = 0;
    // Opens the page "homepage" at once and shows the homepage manager's view; false when there is none.
    virtual bool OpenHomepage() = 0;
};

// What the account's modals (the daily reward, not enough gems, the phone link) need of the shell's modal
// framework, which hosts them and opens them by tag.
class AccountModals
{
public:
    virtual ~AccountModals() = default;
    // The arguments the open modal was opened with (the daily reward's amount, an int); empty with none.
    virtual std::vector<std::any> ModalArguments() const = 0;
    // Closes the open modal.
    virtual void CloseModal() = 0;
};

// The rewarded video of the ads folder, whose reward the backend grants.
class RewardedVideo
{
public:
    virtual ~RewardedVideo() = default;
    // `rewardKind` names what the backend grants ("gems").
    virtual void ShowRewardBasedVideo(const std::string& rewardKind) = 0;
};

// Whether the start-up's connectivity test has ended; the splash loader serves it.
class StartupProgress
{
public:
    virtual ~StartupProgress() = default;
    virtual bool InternetAvailabilityTested() const = 0;
};

} // namespace quillmere
