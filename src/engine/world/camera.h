#pragma once

#include "engine/render/vertex.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{

// An orthographic view of the world: it looks down z at its object's position, showing `orthographicSize`
// world units above and below its centre, and as much across as the window's shape allows. World y is up.
// The first enabled camera is the main one.
class Camera : public Component
{
public:
    void OnEnable() override;
    void OnDisable() override;

    static Camera* Main();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Colour Background() const { return background_; }
    // Cleared to before the world is drawn; a clear background leaves what is behind (the display's).
    void SetBackground(Colour colour);

    // From world to clip space for a window of this many pixels.
    glm::mat4 ViewProjection(glm::vec2 screen) const;
    // Window pixels (origin top-left, y down) to world, on the camera's plane, and back.
    glm::vec2 ScreenToWorld(glm::vec2 pixel, glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec3 world, glm::vec2 screen) const;
    // World units across the window, for a window of this many pixels.
    glm::vec2 ViewSize(glm::vec2 screen) const;

private:
    float orthographicSize_ = 5;
    Colour background_{0, 0, 0, 0};
};

} // namespace engine
