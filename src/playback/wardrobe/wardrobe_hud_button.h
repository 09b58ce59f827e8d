#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/singleton.h"
#include "engine/ui/canvas_group.h"

namespace quillmere
{

// The gameplay screen's wardrobe button: shown exactly while the wardrobe has something to offer and nothing
// forces it away (an outfit choice open, the wardrobe itself open).
class WardrobeHUDButton : public engine::Singleton<WardrobeHUDButton>
{
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Start() override;
    void Show();
    void Hide();
    void UpdateVisibility();
    void OnClick();
    bool IsVisible() const { return canvasGroup && canvasGroup->Alpha() > 0; }

private:
    bool forceHide_ = false;
    engine::Subscription updated_;
    engine::Subscription hiding_;
};

} // namespace quillmere
