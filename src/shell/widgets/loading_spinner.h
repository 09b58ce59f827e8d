#pragma once

#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
class UiImage;
} // namespace engine

namespace quillmere
{

// A ring arc that turns and breathes: the arc grows to 0.3 of the ring, shrinks to 0.02, and grows again,
// per frame, while the whole turns at `rotateSpeed` degrees a second.
class LoadingSpinner : public engine::Component
{
public:
    // A spinner `size` units a side centred in `parent`, in the accent colour.
    static LoadingSpinner& Create(engine::RectTransform& parent, float size = 144);

    void Start() override;
    void Update() override;

    float rotateSpeed = 200;
    float openSpeed = 0.005f;
    float closeSpeed = 0.01f;

private:
    engine::RectTransform* rect_ = nullptr;
    engine::UiImage* image_ = nullptr;
    bool up_ = true;
};

} // namespace quillmere
