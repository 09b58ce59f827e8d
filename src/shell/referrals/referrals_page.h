#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine
{
class GameObject;
}

namespace quillmere
{

class I18NText;

// The page "referrals": what an invitation, a rewarded video and the social login earn in gems, the two ways
// to send the invitation, and the login button while the reader is not logged in.
class ReferralsPage : public engine::Component
{
public:
    engine::Handle<I18NText> xGemsText;
    engine::Handle<I18NText> adGemsText;
    engine::Handle<I18NText> loginGemsText;
    engine::Handle<engine::GameObject> loginButtonGameObject;

    void OnShareButtonClicked();
    void OnWhatsAppButtonClicked();
    void OnLoginButtonClicked();
    void OnLanguageChanged();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PerformLogin();

    engine::Subscription languageChanged_;
};

} // namespace quillmere
