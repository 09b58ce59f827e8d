#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

// The select button of the outfit switchers, with a gem price badge for a priced item.
class OutfitChoiceConfirmButton : public engine::Component
{
public:
    engine::Handle<I18NText> textComponent;
    engine::Handle<engine::CanvasGroup> gemCostCanvasGroup;
    engine::Handle<I18NText> gemCostTextComponent;

    // Without a price.
    void Show();
    void Show(int gemCost);
    bool ShowsPrice() const { return gemCostCanvasGroup && gemCostCanvasGroup->Alpha() > 0; }
};

} // namespace quillmere
