/*
 * Each restart choice is handed to the story page that is open at the moment of the tap, found
 * afresh each time. With no such page, the tap only closes the modal, as cancel does.
 */
#include "shell/story_page/restart_story_popup.h"

#include "engine/scene/scene_manager.h"
#include "shell/navigation/modal_manager.h"
#include "shell/story_page/content_page.h"

namespace quillmere
{

namespace
{
ContentPage* OpenStoryPage()
{
    auto* page = engine::SceneManager::FindObjectOfType<ContentPage>(false);
    // A page that is found but not active and enabled counts as none, so a restart is not started
    // on one.
    return page && page->IsActiveAndEnabled() ? page : nullptr;
}
} // namespace

void RestartStoryPopup::OnRestartEpisodeClicked()
{
    if (auto* page = OpenStoryPage())
        page->OnRestartEpisodeClicked();
    else if (auto* modals = ModalManager::Instance())
        modals->Close();
}

void RestartStoryPopup::OnRestartStoryClicked()
{
    if (auto* page = OpenStoryPage())
        page->OnRestartStoryClicked();
    else if (auto* modals = ModalManager::Instance())
        modals->Close();
}

void RestartStoryPopup::OnCancelClicked()
{
    if (auto* modals = ModalManager::Instance())
        modals->Close();
}

} // namespace quillmere
