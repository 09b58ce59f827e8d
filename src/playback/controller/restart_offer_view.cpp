/*
 * Builds a hidden pop-up over the given canvas, with one button that replays the episode and one
 * that dismisses the offer, both bound to the manager. The manager also receives the root object,
 * through which the offer can be shown or hidden later.
 */
#include "playback/controller/restart_offer_view.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/controller/gameplay_manager.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/theme.h"

namespace quillmere
{
using namespace widgets;

engine::GameObject& BuildRestartOffer(engine::RectTransform& canvas, GameplayManager& manager)
{
    const Theme& theme = CurrentTheme();
    auto& root = NewRect("RestartOffer", canvas);
    // The scrim sits on the root and the card beneath it in the tree, so switching the root takes
    // both.
    root.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.scrim);
    Card(root, "RestartCard", Icon("restart", 120, theme.colours.accent),
         Heading("__RestartTitle", "Start again?"),
         Body("__StuckBody", "This part doesn't seem to move on. You can replay the episode from its start."),
         PrimaryButton("__RestartEpisode", "Replay this episode")
             .Named("RestartEpisode")
             .OnTap(manager, &GameplayManager::RestartEpisode),
         SecondaryButton("__KeepReading", "Keep reading")
             .Named("KeepReading")
             .OnTap(manager, &GameplayManager::HideRestartCanvas));
    root.Owner().SetActive(false);
    // This is the root and not the card; switching only the card would leave the scrim up.
    manager.restartCanvasgroup = &root.Owner();
    return root.Owner();
}

} // namespace quillmere
