#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace quillmere
{

class I18NText;

// One choice button: its text and, for a premium choice, its gem price or the mark that an advert unlocks it.
// An advert choice is disabled while no rewarded video is loaded.
class MenuDialogItem : public engine::Component
{
public:
    // A premium choice; with `disableRewardedAds` it never offers the advert.
    void Show(const std::string& text, int cost, bool disableRewardedAds);
    // An ordinary choice.
    void Show(const std::string& text, int commandId);
    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled_; }

    std::string Text() const;
    bool IsRewardedAd = false;
    std::int32_t CommandId = 0;

    engine::Handle<I18NText> itemText;
    engine::Handle<I18NText> costText;
    engine::Handle<engine::GameObject> costGameObject;
    engine::Handle<engine::GameObject> adsGameObject;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void OnDisable() override;

    static void Describe(engine::Type<MenuDialogItem>& type) {}

private:
    void ListenToAdverts();

    bool enabled_ = true;
    engine::Subscription loadState_;
    engine::Subscription closed_;
};

} // namespace quillmere
