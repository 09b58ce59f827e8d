/*
 * Hands the chosen way of sharing to the story page open at the time of the tap, then closes the
 * modal itself. Unlike in the restart popup, closing does not depend on whether a page was found.
 */
#include "shell/story_page/share_story_popup.h"

#include "engine/scene/scene_manager.h"
#include "shell/navigation/modal_manager.h"
#include "shell/story_page/content_page.h"

namespace quillmere
{

namespace
{
void Close()
{
    if (auto* modals = ModalManager::Instance())
        modals->Close();
}

ContentPage* OpenStoryPage()
{
    auto* page = engine::SceneManager::FindObjectOfType<ContentPage>(false);
    return page && page->IsActiveAndEnabled() ? page : nullptr;
}
} // namespace

void ShareStoryPopup::OnShareClicked()
{
    // Without an open page nothing is shared, and the modal still closes.
    if (auto* page = OpenStoryPage())
        page->OnShareButtonClicked();
    Close();
}

void ShareStoryPopup::OnWhatsAppClicked()
{
    if (auto* page = OpenStoryPage())
        page->OnWhatsAppShareButtonClicked();
    Close();
}

void ShareStoryPopup::OnCancelClicked()
{
    Close();
}

} // namespace quillmere
