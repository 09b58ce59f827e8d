#pragma once

#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <string>

namespace quillmere::widgets
{

// A small pill beside a choice or a button: the gem price of a premium choice, or the mark of a choice an
// advert unlocks. The badge's text is its main component (set a price later through a handle).
Piece<I18NText> PriceBadge(int gems);
Piece<I18NText> AdvertBadge(std::string caption = "__WatchAd", std::string fallback = "Watch an ad");
Piece<I18NText> Badge(std::string icon, std::string caption, glm::vec4 colour, glm::vec4 ink,
                      std::string fallback = {});

} // namespace quillmere::widgets
