/*
 * Converts sprite layers to and from their saved names and upgrades an earlier-form call stack on
 * first use.
 */
#include "playback/progress/episode_progress.h"

namespace quillmere
{

const char* SpriteLayerName(SpriteLayer layer)
{
    switch (layer)
    {
    case SpriteLayer::Background:
        return "Background";
    case SpriteLayer::Foreground:
        return "Foreground";
    case SpriteLayer::AbsoluteForeground:
        return "AbsoluteForeground";
    }
    return "Background";
}

std::optional<SpriteLayer> SpriteLayerFromName(std::string_view name)
{
    // Accepts the exact name or the enum's number as text, so "1" gives Foreground.
    for (SpriteLayer layer :
         {SpriteLayer::Background, SpriteLayer::Foreground, SpriteLayer::AbsoluteForeground})
        if (name == SpriteLayerName(layer) || name == std::to_string(int(layer)))
            return layer;
    return std::nullopt;
}

// A list already set wins and leaves the earlier form unread; otherwise the earlier pairs are
// moved over once, in the same order.
std::vector<CallstackItem>& EpisodeProgress::CallStack()
{
    if (!callStack_)
    {
        callStack_.emplace();
        if (earlierCallStack_)
            for (const auto& [block, index] : *earlierCallStack_)
                callStack_->push_back({block, index});
        earlierCallStack_.reset();
    }
    return *callStack_;
}

} // namespace quillmere
