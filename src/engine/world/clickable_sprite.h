#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <optional>

namespace engine
{

// Where a window pixel falls in the world through the main camera; empty without one.
std::optional<glm::vec2> PointerToWorld(glm::vec2 pixel);
// Whether a world point falls on the object: on an enabled 2D or 3D collider of it when it has one, else
// on its sprite renderer's quad.
bool WorldPointHitsObject(const GameObject& object, glm::vec2 world);

// Raises OnClicked when a press and a release of the pointer both fall on its world sprite. While clicks are
// off nothing is raised.
class ClickableSprite : public Component
{
public:
    bool ClickEnabled() const { return clickEnabled; }
    void SetClickEnabled(bool enabled);
    Event<> OnClicked;

    void Update() override;
    void OnDisable() override { pressed_ = false; }
    static void Describe(Type<ClickableSprite>& type);

    bool clickEnabled = true;

private:
    bool pressed_ = false;
};

// Follows the pointer from a press on its world sprite until the release, keeping the offset at which it was
// taken. While dragging is off a press does not take it, and a drag under way ends where it is.
class DraggableSprite : public Component
{
public:
    bool DragEnabled() const { return dragEnabled; }
    void SetDragEnabled(bool enabled);
    bool IsDragging() const { return dragging_; }
    Event<> OnDragStarted;
    Event<> OnDragEnded;

    void Update() override;
    void OnDisable() override;
    static void Describe(Type<DraggableSprite>& type);

    bool dragEnabled = true;

private:
    void EndDrag();
    bool dragging_ = false;
    glm::vec2 grabOffset_{0, 0};
};

} // namespace engine
