/*
 * Runs one shared dialog behind static calls. Each static Show stores the caller's handlers in the
 * instance and lets Present fill in texts and buttons; a tap reaches OnYesClicked or OnNoClicked,
 * which hides the dialog and then runs the matching handler. The wait forms sit on top of this:
 * their handlers set a shared flag that a routine watches. Create builds the object inactive and
 * Initialise activates it, so both come before the first Show.
 */
#include "shell/overlays/dialog_manager.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/widgets/button.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <memory>

namespace quillmere
{
using namespace widgets;

namespace
{
// Set in Awake and cleared in OnDestroy; while it is null, the static Show calls return without
// storing anything.
DialogManager* instance = nullptr;

// The flag is shared between the button handler and this routine, so it stays valid whichever of
// the two is released first.
engine::Routine WaitForFlag(std::shared_ptr<bool> done)
{
    co_await engine::WaitUntil{[done] { return *done; }};
}
} // namespace

DialogManager& DialogManager::Create(int sortOrder)
{
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("GlobalDialog", sortOrder);
    engine::SceneManager::DontDestroyOnLoad(canvas.Owner());
    // The component is added before the panel is built, because the panel's parts write into its
    // bodyText_ and bind their taps to it.
    auto& manager = canvas.Owner().AddComponent<DialogManager>();
    // These handles are filled by Into while the sheet is built and serve only to reach each
    // button's object and caption below.
    engine::Handle<engine::Button> yes;
    engine::Handle<engine::Button> no;
    auto& panel =
        Sheet(canvas, "Dialog", SheetPlacement::Centre,
              Label(" ", {.size = theme.type.body,
                          .colour = theme.colours.text,
                          .alignment = engine::Alignment::UpperCentre,
                          .readingEdge = false,
                          .lineHeight = 1.3f})
                  .Named("Body")
                  .Into(manager.bodyText_),
              Row(SecondaryButton(" ").Named("No").Into(no).OnTap(manager, &DialogManager::OnNoClicked),
                  PrimaryButton(" ").Named("Yes").Into(yes).OnTap(manager, &DialogManager::OnYesClicked)));
    auto& fader = SheetFader(panel);
    manager.dialogObject_ = fader.Owner();
    manager.canvasGroup_ = fader.Group();
    manager.noButton_ = no->Owner();
    manager.yesButtonText_ = yes->Owner().GetComponentInChildren<I18NText>(true);
    manager.noButtonText_ = no->Owner().GetComponentInChildren<I18NText>(true);
    // The dialog stays inactive until Initialise; the texts built above are blanks that Present
    // replaces.
    fader.Owner().SetActive(false);
    return manager;
}

void DialogManager::Awake()
{
    instance = this;
    engine::Port<GlobalDialog>::Connect(this);
}

void DialogManager::OnDestroy()
{
    engine::Port<GlobalDialog>::Disconnect(this);
    // Cleared only if it still points here, so destroying an older dialog does not drop a newer
    // one that has taken its place.
    if (instance == this)
        instance = nullptr;
}

engine::Routine DialogManager::Initialise()
{
    if (auto* object = dialogObject_.Get())
        object->SetActive(true);
    initialised_ = true;
    co_return;
}

bool DialogManager::IsInitialised()
{
    return instance && instance->initialised_;
}

// Judged by the group's alpha and not by a flag: a half-faded dialog at 0.5 counts as shown, and
// only 0 counts as hidden.
bool DialogManager::IsShown()
{
    return instance && instance->canvasGroup_ && instance->canvasGroup_->Alpha() > 0;
}

void DialogManager::Show(const std::string& bodyText, const std::string& buttonText,
                         std::function<void()> buttonClicked)
{
    if (!instance)
        return;
    instance->onYesClicked_ = std::move(buttonClicked);
    // Clearing the no handler keeps one left by an earlier two-button dialog from staying behind
    // this one.
    instance->onNoClicked_ = nullptr;
    instance->Present(bodyText, buttonText, nullptr);
}

void DialogManager::Show(const std::string& bodyText, const std::string& yesButtonText,
                         std::function<void()> onYesClicked, const std::string& noButtonText,
                         std::function<void()> onNoClicked)
{
    if (!instance)
        return;
    instance->onYesClicked_ = std::move(onYesClicked);
    instance->onNoClicked_ = std::move(onNoClicked);
    instance->Present(bodyText, yesButtonText, &noButtonText);
}

// Not a coroutine itself: the dialog is shown at the call, and the returned routine only waits for
// the press. It needs a live instance, since only a stored handler sets the flag.
engine::Routine DialogManager::ShowAndWait(const std::string& bodyText, const std::string& buttonText)
{
    auto done = std::make_shared<bool>(false);
    Show(bodyText, buttonText, [done] { *done = true; });
    return WaitForFlag(done);
}

engine::Routine DialogManager::ShowAndWait(const std::string& bodyText, const std::string& yesButtonText,
                                           const std::string& noButtonText,
                                           const std::function<void(bool)>& onResult)
{
    auto done = std::make_shared<bool>(false);
    Show(
        bodyText, yesButtonText,
        [done, onResult]
        {
            // The result is delivered before the flag is set, so whoever waits on the routine
            // finds it ready on resuming.
            if (onResult)
                onResult(true);
            *done = true;
        },
        noButtonText,
        [done, onResult]
        {
            if (onResult)
                onResult(false);
            *done = true;
        });
    return WaitForFlag(done);
}

// The port's instance form; it goes through the static one-button wait form, so the dialog it
// shows is the one `instance` points to.
engine::Routine DialogManager::Show(std::string bodyKey, std::string buttonKey)
{
    return ShowAndWait(bodyKey, buttonKey);
}

// A null `no` means a one-button dialog: the no button is switched off and its old caption is left
// alone, out of sight.
void DialogManager::Present(const std::string& body, const std::string& yes, const std::string* no)
{
    if (auto* button = noButton_.Get())
        button->SetActive(no != nullptr);
    if (auto* label = bodyText_.Get())
        label->SetText(UiString(body, body));
    if (auto* label = yesButtonText_.Get())
        label->SetText(UiString(yes, yes));
    if (no)
        if (auto* label = noButtonText_.Get())
            label->SetText(UiString(*no, *no));
    auto* group = canvasGroup_.Get();
    if (!group)
        return;
    group->Owner().SetAsLastSibling();
    CanvasGroupExtensions::Show(*group);
    // One button or two: the buttons take the new room at once, and their captions are laid out in it.
    if (auto* rect = group->Owner().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    for (auto* label : {bodyText_.Get(), yesButtonText_.Get(), noButtonText_.Get()})
        if (label)
            label->ForceRebuild();
}

// Drops both handlers along with whatever they captured, so a second tap while the dialog
// disappears finds nothing to run.
void DialogManager::Hide()
{
    onYesClicked_ = nullptr;
    onNoClicked_ = nullptr;
    if (auto* group = canvasGroup_.Get())
        CanvasGroupExtensions::Hide(*group);
}

void DialogManager::OnYesClicked()
{
    // The handler is moved out first because Hide clears it, and it runs last so that it may open
    // another dialog. If Hide came after it, a Show made inside the handler would lose its new
    // handlers and be hidden at once.
    auto handler = std::move(onYesClicked_);
    Hide();
    if (handler)
        handler();
}

void DialogManager::OnNoClicked()
{
    // Same order as for yes; Hide drops the yes handler without running it.
    auto handler = std::move(onNoClicked_);
    Hide();
    if (handler)
        handler();
}

} // namespace quillmere
