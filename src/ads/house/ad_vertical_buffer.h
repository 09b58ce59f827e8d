#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// Keeps room at the top of a rectangle (for a banner over it): setting Buffer lowers the rectangle's top edge
// by the padding plus the value, from where it stood when the component started.
class AdVerticalBuffer : public engine::Component
{
public:
    engine::Handle<engine::RectTransform> rect;
    float padding = 0;

    float Buffer() const { return bufferSize_; }
    void SetBuffer(float value);

    void Start() override;

private:
    float bufferSize_ = 0;
    float top_ = 0;
};

} // namespace quillmere
