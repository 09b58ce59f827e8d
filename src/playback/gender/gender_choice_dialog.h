#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class CanvasGroup;
}

namespace quillmere
{

// Lets the reader pick who they are in the story; each button gives its choice string (the values stories
// read from the variable "gender").
class GenderChoiceDialog : public engine::Component
{
public:
    // The dialog of the open scene, else one made from "GenderChoiceDialog (Vesk)".
    static GenderChoiceDialog* GetCurrent();

    void Show();
    void OnButtonClicked(const std::string& choice);
    bool IsShowing() const { return isShowing_; }

    engine::Event<const std::string&> ChoiceConfirmed;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Awake() override;

    static void Describe(engine::Type<GenderChoiceDialog>& type) {}

private:
    bool isShowing_ = false;
};

} // namespace quillmere
