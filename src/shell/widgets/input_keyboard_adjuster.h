#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace engine
{
class GameObject;
class InputField;
class RectTransform;
} // namespace engine

namespace quillmere
{

// Measures the on-screen keyboard as a fraction of the screen's height. Off a phone there is no keyboard
// to measure, and 0.4 stands for one.
class KeyboardUtil
{
public:
    static float GetKeyboardHeightRatio();
};

// Lifts a panel above the on-screen keyboard while the input field on its own object is being edited, and
// puts it back half a second after editing ends.
class InputKeyboardAdjuster : public engine::Component
{
public:
    engine::Handle<engine::GameObject> panel;
    // Raised when the panel has been put back, so that the dialog the field belongs to restores its
    // default value.
    engine::Event<> Reverted;

    void Start() override;
    void LateUpdate() override;
    float CurrentKeyboardHeightRatio() const { return currentKeyboardHeightRatio_; }

    static float KeyboardHeightRatio();

private:
    engine::Routine ResetLater();

    engine::Handle<engine::InputField> inputField_;
    engine::Handle<engine::RectTransform> panelRect_;
    glm::vec2 originalOffset_{0};
    float originalHeight_ = 0;
    float currentKeyboardHeightRatio_ = 0;
};

} // namespace quillmere
