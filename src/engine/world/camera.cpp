/*
 * Keeps a list of the enabled orthographic cameras and converts points between window pixels and
 * the world. ViewSize gives the visible extent, ViewProjection builds the matrix from it, and both
 * point conversions go through that matrix, so drawing and picking agree when given the same
 * screen size. The list grows at its end, so disabling the main camera hands the role to the one
 * enabled next after it.
 */
#include "engine/world/camera.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine
{
namespace
{
std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable()
{
    EnabledCameras().push_back(this);
    Redraw::Request();
}

void Camera::OnDisable()
{
    std::erase(EnabledCameras(), this);
    Redraw::Request();
}

Camera* Camera::Main()
{
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

void Camera::SetOrthographicSize(float size)
{
    // A size of 0 would flatten the view, and ScreenToWorld could then not invert the matrix.
    orthographicSize_ = std::max(size, 0.001f);
    Redraw::Request();
}

void Camera::SetBackground(Colour colour)
{
    background_ = colour;
    Redraw::Request();
}

glm::vec2 Camera::ViewSize(glm::vec2 screen) const
{
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    return {2 * orthographicSize_ * aspect, 2 * orthographicSize_};
}

glm::mat4 Camera::ViewProjection(glm::vec2 screen) const
{
    const glm::vec2 half = ViewSize(screen) / 2.f;
    const Transform& transform = Owner().GetTransform();
    const glm::vec3 eye = transform.Position();
    const float roll = glm::radians(transform.LocalEulerAngles().z);
    // This undoes the camera's placement: points are shifted by minus the eye first, then turned
    // by minus the roll. The eye's z is left out, so moving the camera along z changes nothing in
    // view.
    glm::mat4 view = glm::rotate(glm::mat4(1), -roll, {0, 0, 1});
    view = glm::translate(view, {-eye.x, -eye.y, 0});
    return glm::ortho(-half.x, half.x, -half.y, half.y, -1000.f, 1000.f) * view;
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 pixel, glm::vec2 screen) const
{
    // Pixel y is flipped here: in an 800x600 window, pixel (0, 0) becomes clip (-1, 1) and (400,
    // 300) becomes (0, 0). A window without extent maps to the centre.
    const glm::vec2 clip{screen.x > 0 ? 2 * pixel.x / screen.x - 1 : 0,
                         screen.y > 0 ? 1 - 2 * pixel.y / screen.y : 0};
    const glm::vec4 world = glm::inverse(ViewProjection(screen)) * glm::vec4(clip, 0, 1);
    return {world.x, world.y};
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world, glm::vec2 screen) const
{
    const glm::vec4 clip = ViewProjection(screen) * glm::vec4(world.x, world.y, 0, 1);
    return {(clip.x + 1) / 2 * screen.x, (1 - clip.y) / 2 * screen.y};
}

} // namespace engine
