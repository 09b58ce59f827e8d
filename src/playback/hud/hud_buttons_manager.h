#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "flowchart/runtime/dialog/dialog_input.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace quillmere
{

// The gameplay buttons (menu, wardrobe, ...): shown when gameplay starts, hidden after `touchTimeout` real
// seconds without a touch of their area, shown again by such a touch or while the tap hint shows. They slide
// to their resting places while they fade. Taps inside the button area never advance the story.
class HUDButtonsManager : public engine::Component, public verdel::IInputIgnoreArea
{
public:
    struct AnimationTarget
    {
        engine::Handle<engine::RectTransform> transform;
        glm::vec2 target{0}; // where the element rests while the buttons are hidden
        // t: 0 shown, 1 hidden.
        void Update(float t);
    };

    void Show();
    void Hide();
    void OnTouchButtonArea();
    void OnTouchNotificationShowing() { Show(); }
    void OnTouchNotificationHiding();
    bool ShouldIgnorePoint(float x, float y) override;
    bool IsShowing() const { return isShowing_; }

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> touchArea;
    float touchTimeout = 4;
    float animationDuration = 0.3f;
    std::vector<AnimationTarget> animationTargets;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Describe(engine::Type<HUDButtonsManager>& type);

private:
    engine::Routine MeasureTouchArea();
    void Unregister();

    bool isShowing_ = false;
    bool isAnimating_ = false;
    double buttonAreaTouchTime_ = -1;
    engine::UiRect touchAreaScreenRect_;
    engine::Subscription showing_;
    engine::Subscription hiding_;
};

} // namespace quillmere
