#pragma once

#include "engine/scene/component.h"

namespace quillmere
{

// The modal "share-story" over the story page: the invitation through the share sheet or straight to the
// messenger, for the open page's story. Either choice closes the modal.
class ShareStoryPopup : public engine::Component
{
public:
    void OnShareClicked();
    void OnWhatsAppClicked();
    void OnCancelClicked();
};

} // namespace quillmere
