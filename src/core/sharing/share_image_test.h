#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine
{
struct Sprite;
class RawImage;
} // namespace engine

namespace quillmere
{

// A development component for the picture extraction of sharing: cuts the whole texture of `sprite` out as
// a sharing picture and shows it in `outputImage` at its native size.
class ShareImageTest : public engine::Component
{
public:
    std::shared_ptr<const engine::Sprite> sprite;
    engine::Handle<engine::RawImage> outputImage;

    void RunTest();
};

} // namespace quillmere
