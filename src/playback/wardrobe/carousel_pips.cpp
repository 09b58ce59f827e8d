/*
 * Keeps a pool of pip images and lays out as many as there are candidates in a centred row.
 * SetCount creates what is lacking, hides what is surplus, places the pips and then passes on to
 * SetIndex, which recolours them. SetIndex alone is enough when just the current candidate
 * changes.
 */
#include "playback/wardrobe/carousel_pips.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
const float PipSize = 24;
const float PipGap = 24;
} // namespace

void CarouselPips::SetCount(int count, int index)
{
    count_ = count < 0 ? 0 : count;
    auto& rect = widgets::RectOf(Owner());
    // The pool grows but does not shrink: going from 5 to 3 and back to 5 reuses the same five
    // objects.
    while (int(pips_.size()) < count_)
    {
        auto& pip = widgets::NewRect("Pip", rect);
        pip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        pip.SetSizeDelta({PipSize, PipSize});
        auto& image = pip.Owner().AddComponent<engine::UiImage>();
        image.SetSprite(widgets::CurrentTheme().Rounded(12));
        image.SetType(engine::UiImage::Type::Sliced);
        pips_.emplace_back(image);
    }
    // Three pips take 3 × 24 + 2 × 24 = 120 units, which puts their centres at -48, 0 and 48.
    const float width = static_cast<float>(count_) * PipSize + static_cast<float>(count_ - 1) * PipGap;
    // The first candidate's pip is at the reading edge, as the arrows page.
    const float direction = widgets::RightToLeft() ? -1.0f : 1.0f;
    for (int i = 0; i < int(pips_.size()); ++i)
    {
        if (!pips_[i])
            continue;
        pips_[i]->Owner().SetActive(i < count_);
        const float x = -width / 2 + PipSize / 2 + static_cast<float>(i) * (PipSize + PipGap);
        widgets::RectOf(pips_[i]->Owner()).SetAnchoredPosition({direction * x, 0});
    }
    SetIndex(index);
}

void CarouselPips::SetIndex(int index)
{
    // The index is stored as given; one outside the row, such as -1, lights no pip.
    index_ = index;
    const auto& colours = widgets::CurrentTheme().colours;
    for (int i = 0; i < int(pips_.size()); ++i)
        if (pips_[i])
            pips_[i]->SetColour(i == index_ ? colours.accent : colours.raisedHigh);
    engine::Redraw::Request();
}

} // namespace quillmere
