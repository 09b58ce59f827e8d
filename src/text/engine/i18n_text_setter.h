#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>

namespace engine
{
class InputField;
class RectTransform;
} // namespace engine

namespace quillmere
{

class I18NText;

// Copies every new value of an input field into a label. It listens from the moment its object wakes, so the
// handles are set before then (on an object built inactive).
class I18NTextSetter : public engine::Component
{
public:
    engine::Handle<engine::InputField> inputField;
    engine::Handle<I18NText> destinationText;

    void Awake() override;

private:
    engine::Subscription changed_;
};

// A load check for labels: when it starts, makes `quantity` labels from the template under
// `targetTransform`, waiting a frame after every 500.
class I18NTesting : public engine::Component
{
public:
    static constexpr int CopiesPerFrame = 500;

    std::function<I18NText&(engine::RectTransform& parent)> labelTemplate;
    engine::Handle<engine::RectTransform> targetTransform;
    int quantity = 0;

    void Start() override;

private:
    engine::Routine MakeCopies();
};

} // namespace quillmere
