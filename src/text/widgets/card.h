#pragma once

#include "text/widgets/part.h"

#include <string>
#include <vector>

namespace engine
{
class UiImage;
}

namespace quillmere::widgets
{

// A rounded card raised off the ground with a soft shadow: its parts in a column, 48 units in from its
// edges, its height following them. Placed in `parent` centred, a screen margin in from its sides (or as
// the parent's layout places it). Answers the card's rectangle.
template <class... Parts>
engine::RectTransform& Card(engine::RectTransform& parent, const std::string& name, const Parts&... parts);
engine::RectTransform& CardOf(engine::RectTransform& parent, const std::string& name,
                              const std::vector<Part>& parts);
// The card's face, to recolour (a paper card for story text, say).
engine::UiImage* CardFace(engine::RectTransform& card);

template <class... Parts>
engine::RectTransform& Card(engine::RectTransform& parent, const std::string& name, const Parts&... parts)
{
    return CardOf(parent, name, std::vector<Part>{Part(parts)...});
}

} // namespace quillmere::widgets
