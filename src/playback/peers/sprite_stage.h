#pragma once

#include "playback/progress/episode_progress.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

// The sprite dialog as the controller sees it: what it shows, one sprite per layer, and showing one at once.
// The sprite dialog connects itself as engine::Port<SpriteStage> while it exists, active or not.
class SpriteStage
{
public:
    virtual ~SpriteStage() = default;
    // Keyed by layer name (SpriteLayerName); empty when nothing is shown.
    virtual engine::OrderedMap<SerializableSpriteShownAction> ShownSprites() const = 0;
    // Shows the sprite with no fade at the viewport position on the layer, recording its tag.
    virtual void ShowAtOnce(SpriteLayer layer, std::shared_ptr<engine::Sprite> sprite, const std::string& tag,
                            glm::vec2 viewportPosition) = 0;
    virtual void Hide() = 0;
};

} // namespace quillmere
