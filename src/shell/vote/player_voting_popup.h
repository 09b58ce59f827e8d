#pragma once

#include "core/catalogue/story.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine
{
class CanvasGroup;
}

namespace quillmere
{

// The end-of-episode popup of the gameplay scene: the reader likes or dislikes the episode just finished,
// the vote is recorded (a repeat of the same vote sends nothing new), and the popup fades out and raises
// Finished. Showing it also asks the platform for its review prompt. It shows only where no page framework
// exists, as in the gameplay scene.
class PlayerVotingPopup : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.4f;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Event<> Finished;

    void Show(const Story& story, const Episode& episode);
    void OnClickedPositive();
    void OnClickedNegative();
    void Continue();

    bool IsShowing() const { return currentEpisode_.has_value(); }

private:
    void Vote(bool positive);

    std::optional<Story> currentStory_;
    std::optional<Episode> currentEpisode_;
};

} // namespace quillmere
