#pragma once

#include "engine/base/event.h"
#include "engine/ui/button.h"

#include <glm/vec3.hpp>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// Lets the reader drag its UI element with the finger, on either axis unless that axis is locked; raises
// Dropped with the element's anchored position when the finger lets go. The pointer is taken into the
// parent's canvas units, so the element stays under the finger at any window size.
class UIElementDragger : public engine::EventTrigger
{
public:
    bool LockHorizontal = false;
    bool LockVertical = false;
    engine::Event<glm::vec3> Dropped;

    bool IsDragging() const { return dragging_; }
    // (anchored x, anchored y, 0); writing sets the anchored position.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    engine::RectTransform& RectTransform() const;

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

private:
    // A window point as an anchored position of this element (anchored at its parent's lower-left corner).
    glm::vec2 PointerInParent(glm::vec2 world) const;

    bool dragging_ = false;
    glm::vec3 offset_{0};
};

} // namespace quillmere
