#pragma once

#include "engine/scene/component.h"

namespace quillmere
{

// The modal "restart" over the story page: restart the current episode, or the whole story. Each choice
// runs on the open story page, which also closes the modal.
class RestartStoryPopup : public engine::Component
{
public:
    void OnRestartEpisodeClicked();
    void OnRestartStoryClicked();
    void OnCancelClicked();
};

} // namespace quillmere
