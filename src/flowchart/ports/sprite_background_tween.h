#pragma once

namespace quillmere
{

// The app's sprite dialog as the tween commands see it: they let it slide its background picture again.
// The sprite dialog connects itself as engine::Port<SpriteBackgroundTween> while it exists.
class SpriteBackgroundTween
{
public:
    virtual ~SpriteBackgroundTween() = default;
    virtual void SetTweenBackGround(bool tween) = 0;
};

} // namespace quillmere
