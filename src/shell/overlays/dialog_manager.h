#pragma once

#include "core/ports/global_dialog.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace engine
{
class CanvasGroup;
class GameObject;
} // namespace engine

namespace quillmere
{

class I18NText;

// The app's global confirmation dialog: a text and one or two buttons, every text a UI-string key shown in
// the current language (the key itself when the table lacks it). A caller passes handlers, or waits in its
// routine until the reader has pressed a button. It shows only once start-up has initialised it; a new Show
// replaces the texts and handlers of the one shown, whose handlers are then never called. Serves
// GlobalDialog.
class DialogManager : public engine::Component, public GlobalDialog
{
public:
    // Builds the dialog, uninitialised and hidden, on a canvas of its own kept across scene loads.
    static DialogManager& Create(int sortOrder = 800);

    // Activates the dialog; ends in the same frame.
    engine::Routine Initialise();
    static bool IsInitialised();

    // One button; `buttonClicked` runs after the dialog has hidden.
    static void Show(const std::string& bodyText, const std::string& buttonText,
                     std::function<void()> buttonClicked);
    static void Show(const std::string& bodyText, const std::string& yesButtonText,
                     std::function<void()> onYesClicked, const std::string& noButtonText,
                     std::function<void()> onNoClicked);
    // Wait forms: the routine ends once a button has been pressed; `onResult` hears true for yes.
    static engine::Routine ShowAndWait(const std::string& bodyText, const std::string& buttonText);
    static engine::Routine ShowAndWait(const std::string& bodyText, const std::string& yesButtonText,
                                       const std::string& noButtonText,
                                       const std::function<void(bool)>& onResult);
    static bool IsShown();

    void OnYesClicked();
    void OnNoClicked();

    // GlobalDialog
    bool CanShow() const override { return IsInitialised(); }
    engine::Routine Show(std::string bodyKey, std::string buttonKey) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Present(const std::string& body, const std::string& yes, const std::string* no);
    void Hide();

    engine::Handle<engine::GameObject> dialogObject_;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
    engine::Handle<I18NText> bodyText_;
    engine::Handle<I18NText> yesButtonText_;
    engine::Handle<I18NText> noButtonText_;
    engine::Handle<engine::GameObject> noButton_;
    std::function<void()> onYesClicked_;
    std::function<void()> onNoClicked_;
    bool initialised_ = false;
};

} // namespace quillmere
