#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine
{
class CanvasGroup;
class GameObject;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// What the tappable and draggable picture overlays share.
struct SpriteOverlay
{
    // A root object of the open scene with a canvas drawn over the story's canvases, scaled from 1080 x 1920,
    // and a canvas group; inactive, so that the caller's components wake with their parts set.
    static engine::GameObject& MakeCanvas(const std::string& name);
    static engine::RectTransform& Child(const std::string& name, engine::GameObject& parent);
    // A coordinate is relative from just below 0 up to 1 (so 0 and 1 are relative), absolute outside.
    static bool IsRelative(float coordinate);
    // A relative coordinate c places the picture's low edge on the container's at 0 and its high edge on
    // the container's at 1: c × container + (pivot − c) × length; an absolute one is returned as it is.
    static float CalculateCoord(float coordinate, float length, float pivot, float container);
    // The anchored position of a rectangle (anchored at its container's lower-left corner) for a position.
    static glm::vec2 CalculatePosition(const engine::RectTransform& rect, glm::vec2 position,
                                       glm::vec2 container);
    // The picture at its native size.
    static void SetPicture(engine::UiImage& image, std::shared_ptr<engine::Sprite> sprite);
    // A coral ring just outside the picture, so that the reader sees what can be tapped or dragged.
    static engine::UiImage& AddRing(engine::GameObject& picture, float margin);
    static void Show(engine::CanvasGroup& group, bool show);
};

} // namespace quillmere
