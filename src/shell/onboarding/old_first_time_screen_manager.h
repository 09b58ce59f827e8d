#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "shell/startup/first_screens.h"

namespace engine
{
class GameObject;
}

namespace quillmere
{

class I18NText;
class LanguageManager;
class QuickStartScreenManager;

// The older first-run screens, kept as an alternative controller: a language choice (skipped when only one
// language exists), then an offer of free gems for a social login, or play. Either way on it goes as the
// quick-start setting says; this controller marks every run of it as no longer the first.
class OldFirstTimeScreenManager : public FirstRunScreen
{
public:
    static constexpr float LoginOverlaySeconds = 60;

    engine::Handle<engine::GameObject> languageScreenGameObject;
    engine::Handle<engine::GameObject> loginScreenGameObject;
    engine::Handle<I18NText> loginRewardText;
    engine::Handle<QuickStartScreenManager> quickStartManager;

    bool IsInteractable() const { return isInteractable_; }

    void Start() override;
    void OnDestroy() override;
    void ShowLanguageScreen();
    void ShowLoginScreen();
    void OnLanguageChosen();
    void OnLoginButtonClicked();
    void OnPlayButtonClicked();
    engine::Routine PerformLogin();
    void ShowHomepage();

private:
    bool isInteractable_ = true;
    engine::Subscription languageChanged_;
};

} // namespace quillmere
