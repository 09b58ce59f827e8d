/*
 * Switches the button's price badge off or on with its amount, then rebuilds the layout at once so
 * that the button fits what it now shows.
 */
#include "playback/wardrobe/outfit_choice_confirm_button.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "text/widgets/part.h"

namespace quillmere
{

void OutfitChoiceConfirmButton::Show()
{
    if (gemCostCanvasGroup)
        CanvasGroupExtensions::Hide(*gemCostCanvasGroup);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(widgets::RectOf(Owner()));
}

// A cost of 0 still shows the badge, reading "0"; the overload without a number hides it.
void OutfitChoiceConfirmButton::Show(int gemCost)
{
    if (gemCostTextComponent)
        gemCostTextComponent->SetText(std::to_string(gemCost));
    if (gemCostCanvasGroup)
        CanvasGroupExtensions::Show(*gemCostCanvasGroup, 0.0f, true);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(widgets::RectOf(Owner()));
}

} // namespace quillmere
