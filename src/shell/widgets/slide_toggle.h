#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// A two-state slide switch: a track, a handle that slides between two places, and a caption per state that
// cross-fades. Setting the state while the switch is not shown changes its looks when it is next enabled,
// without animation.
class SlideToggle : public engine::Component
{
public:
    // A switch in `parent` with a caption key for each state.
    static SlideToggle& Create(engine::RectTransform& parent, const std::string& inactiveKey,
                               const std::string& activeKey);

    engine::Handle<engine::CanvasGroup> inactiveTextCanvasGroup;
    engine::Handle<engine::CanvasGroup> activeTextCanvasGroup;
    engine::Handle<engine::UiImage> backgroundImage;
    std::shared_ptr<const engine::Sprite> inactiveBackground;
    std::shared_ptr<const engine::Sprite> activeBackground;
    engine::Handle<engine::UiImage> handleImage;
    std::shared_ptr<const engine::Sprite> inactiveHandle;
    std::shared_ptr<const engine::Sprite> activeHandle;
    engine::Handle<engine::RectTransform> handleTransform;
    glm::vec2 inactivePosition{0};
    glm::vec2 activePosition{0};

    engine::Event<> ToggledOn;
    engine::Event<> ToggledOff;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active);
    void Toggle();

    void OnEnable() override;

private:
    void ShowState(bool animate);
    engine::Routine Transition();

    bool isActive_ = false;
    std::vector<engine::Tween> tweens_;
};

} // namespace quillmere
