/*
 * Keeps the wardrobe button's canvas group in step with two conditions, a flag that forces it away
 * and whether the manager holds entries, and checks them again whenever the manager raises
 * Updated. A tap does nothing without a WardrobeDialog; otherwise it opens the dialog, then hides
 * the button and the loading bar and enters the modal state.
 */
#include "playback/wardrobe/wardrobe_hud_button.h"

#include "core/util/canvas_group_extensions.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "playback/wardrobe/wardrobe_manager.h"

namespace quillmere
{

void WardrobeHUDButton::Start()
{
    if (auto* wardrobe = WardrobeManager::Instance())
        updated_ = wardrobe->Updated().Subscribe([this] { UpdateVisibility(); });
    UpdateVisibility();
}

void WardrobeHUDButton::UpdateVisibility()
{
    if (!canvasGroup)
        return;
    auto* wardrobe = WardrobeManager::Instance();
    CanvasGroupExtensions::Show(*canvasGroup, !forceHide_ && wardrobe && wardrobe->HasAvailableItems(),
                                false);
}

// Lifts the forced hiding only: with an empty wardrobe, or no manager, the button still stays
// hidden.
void WardrobeHUDButton::Show()
{
    forceHide_ = false;
    UpdateVisibility();
}

void WardrobeHUDButton::Hide()
{
    forceHide_ = true;
    UpdateVisibility();
}

void WardrobeHUDButton::OnClick()
{
    WardrobeDialog* dialog = WardrobeDialog::Instance();
    if (!dialog)
        return;
    hiding_ = dialog->Hiding().Subscribe(
        [this]
        {
            if (canvasGroup)
                CanvasGroupExtensions::Show(*canvasGroup);
        });
    dialog->Show();
    Hide();
    if (auto* bar = EpisodeLoadingBar::Instance())
        bar->HideEpisodeLoadingBar();
    if (auto* manager = GameplayManager::Instance())
        manager->EnterWardrobesModal();
}

} // namespace quillmere
