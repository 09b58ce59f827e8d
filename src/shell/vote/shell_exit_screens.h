#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "playback/ports/exit_screens.h"

namespace quillmere
{

class PlayerVotingPopup;

// The shell's screens on the way out of gameplay: the vote popup, made in the gameplay scene when first
// asked for, and the story page opened over the homepage once the main scene is back. Connects itself as
// engine::Port<ExitScreens> while it lives; it is kept across scene loads.
class ShellExitScreens : public engine::Component, public ExitScreens
{
public:
    static constexpr int VoteSortOrder = 600;

    void ShowVotingPopup(const Story& story, const Episode& episode, std::function<void()> finished) override;
    bool OpenStoryPage(const Story& story) override;
    PlayerVotingPopup* Popup() const { return popup_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<PlayerVotingPopup> popup_;
    engine::Subscription finished_;
};

} // namespace quillmere
