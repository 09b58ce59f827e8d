#pragma once

#include "engine/scene/component.h"

namespace verdel
{

// A place for the camera: the object's position and rotation, and how many world units the camera shows
// above and below its centre there.
class View : public engine::Component
{
public:
    float ViewSize() const { return viewSize_; }
    void SetViewSize(float size) { viewSize_ = size > 0 ? size : viewSize_; }

private:
    float viewSize_ = 0.5f;
};

} // namespace verdel
