/*
 * Keeps a centred row of page markers in step with a page count and a current page. SetQuantity
 * adds or removes pips and SetCurrentIndex moves the highlight; both then call LayOut, because the
 * current pip has a width of its own and shifts its neighbours. Style sets that width and LayOut
 * reckons with it, so the two must agree on it.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/poster_carousel.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{

void CarouselPipSet::SetQuantity(int quantity)
{
    if (!pipsTransform)
        return;
    // Laid out again even at the same count: the language may have changed the reading direction.
    if (quantity == quantity_)
    {
        LayOut();
        return;
    }
    quantity_ = quantity;
    const auto& theme = widgets::CurrentTheme();
    while (int(pipInstances_.size()) < quantity)
    {
        auto& pip = widgets::NewRect("Pip", *pipsTransform);
        pip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto& image = pip.Owner().AddComponent<engine::UiImage>();
        image.SetSprite(theme.Pill());
        image.SetType(engine::UiImage::Type::Sliced);
        image.SetRaycastTarget(false);
        pipInstances_.emplace_back(&pip.Owner());
        Style(int(pipInstances_.size()) - 1, false);
    }
    while (int(pipInstances_.size()) > quantity)
    {
        if (auto* pip = pipInstances_.back().Get())
            engine::GameObject::Destroy(*pip);
        pipInstances_.pop_back();
    }
    // Forgets a highlight whose pip was removed. Otherwise, with index 4 current, going from 5
    // pips to 3 and back would leave the new last pip unlit, as SetCurrentIndex(4) would see no
    // change.
    if (currentIndex_ >= quantity)
        currentIndex_ = -1;
    LayOut();
}

void CarouselPipSet::SetCurrentIndex(int index)
{
    if (index == currentIndex_)
    {
        LayOut();
        return;
    }
    // The old pip is dimmed while currentIndex_ still names it. An index outside the row lights no
    // pip, since Style ignores it.
    if (currentIndex_ >= 0)
        Style(currentIndex_, false);
    currentIndex_ = index;
    Style(index, true);
    LayOut();
}

void CarouselPipSet::Style(int index, bool active)
{
    if (index < 0 || index >= int(pipInstances_.size()))
        return;
    auto* pip = pipInstances_[index].Get();
    if (!pip)
        return;
    const auto& theme = widgets::CurrentTheme();
    if (auto* image = pip->GetComponent<engine::UiImage>())
        image->SetColour(active ? theme.colours.accent : theme.colours.textMuted * glm::vec4(1, 1, 1, 0.55f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&pip->GetTransform()))
        rect->SetSizeDelta({active ? activePipWidth : pipSize, pipSize});
}

// Centred on the row, a pip's width apart, the first page's pip on the reading edge: the left, or the right
// in a language read from the right.
void CarouselPipSet::LayOut()
{
    if (!pipsTransform)
        return;
    const bool mirrored = widgets::RightToLeft();
    float total = 0;
    for (std::size_t i = 0; i < pipInstances_.size(); ++i)
        total += (int(i) == currentIndex_ ? activePipWidth : pipSize) + (i > 0 ? pipSize : 0);
    // With a pip size of 10, an active width of 30 and the first of three pips current, the total
    // is 70 and the left edges are -35, 5 and 15 + 10 = 25. Mirrored, they become 5, -15 and -35,
    // so the wide pip ends at the right edge, 35.
    float x = -total / 2;
    for (std::size_t i = 0; i < pipInstances_.size(); ++i)
    {
        auto* pip = pipInstances_[i].Get();
        if (!pip)
            continue;
        auto& rect = dynamic_cast<engine::RectTransform&>(pip->GetTransform());
        float width = int(i) == currentIndex_ ? activePipWidth : pipSize;
        rect.SetPivot({0, 0.5f});
        rect.SetAnchoredPosition({mirrored ? -x - width : x, 0});
        x += width + pipSize;
    }
}

} // namespace quillmere
