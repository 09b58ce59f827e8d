#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// The scene's background picture as the say dialog slides it towards the speaker. The sprite dialog
// connects itself as engine::Port<StoryBackground> while it exists, active or not.
class StoryBackground
{
public:
    virtual ~StoryBackground() = default;
    // None while the scene has no background picture.
    virtual engine::RectTransform* BackgroundImage() = 0;
    // Whether the background follows the speaker.
    virtual bool TweenBackground() const = 0;
};

} // namespace quillmere
