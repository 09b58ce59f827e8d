#pragma once

#include <glm/vec2.hpp>
#include <memory>

namespace engine
{

class Texture;

// The pointer's picture over the window.
class Cursor
{
public:
    // The texture's pixels with the hot spot (pixels from the top left, kept inside the picture); none, or
    // a picture the system refuses, gives back the system's arrow. Answers whether the picture is in use.
    static bool Set(const std::shared_ptr<Texture>& texture, glm::ivec2 hotSpot);
    // The picture last set; none while the system's arrow shows.
    static const std::shared_ptr<Texture>& Current();
    static glm::ivec2 HotSpot();
};

} // namespace engine
