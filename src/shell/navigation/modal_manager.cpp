/*
 * Keeps modal dialogs as hidden views and shows one at a time by switching its canvas group and
 * sensitive components together. The tag overloads of Open look the modal up and pass it to the
 * private Open, which closes the current modal before it takes over current_ and arguments_. The
 * private Close undoes this, and its flag tells a swap between modals from a return to the page.
 */
#include "shell/navigation/modal_manager.h"

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/controller/gameplay_manager.h"
#include "shell/navigation/back_key.h"
#include "shell/ports/story_video.h"
#include "text/widgets/part.h"
#include "text/widgets/theme.h"

namespace quillmere
{

ModalManager& ModalManager::Create(engine::RectTransform& canvas)
{
    auto& root = widgets::NewRect("Modals", canvas);
    auto& backdropRect = widgets::NewRect("ModalBackdrop", root);
    auto& scrim = backdropRect.Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(widgets::CurrentTheme().colours.scrim);
    auto& backdrop = backdropRect.Owner().AddComponent<engine::CanvasGroup>();
    CanvasGroupExtensions::Hide(backdrop);
    auto& manager = root.Owner().AddComponent<ModalManager>();
    manager.SetBackdrop(backdrop);
    return manager;
}

void ModalManager::OnAwake()
{
    engine::Port<Modals>::Connect(static_cast<Modals*>(this));
    engine::Port<AccountModals>::Connect(static_cast<AccountModals*>(this));
}

void ModalManager::OnDestroyed()
{
    engine::Port<Modals>::Disconnect(static_cast<Modals*>(this));
    engine::Port<AccountModals>::Disconnect(static_cast<AccountModals*>(this));
}

void ModalManager::SetBackdrop(engine::CanvasGroup& backdrop)
{
    backdrop_ = backdrop;
}

Modal& ModalManager::Declare(std::string tag,
                             const std::function<void(engine::RectTransform&, Modal&)>& build,
                             ModalOptions options)
{
    // Built inactive, so that a modal's controller first wakes when the modal opens.
    auto& view = widgets::NewRect(tag, static_cast<engine::RectTransform&>(Owner().GetTransform()));
    view.Owner().SetActive(false);
    Modal& modal = Add(std::move(tag), view, options);
    build(view, modal);
    // Add has disabled the components it was given, but build may have appended more since. They
    // must be off before the view becomes active, or their OnEnable would run without the modal
    // being open.
    SetSensitive(modal, false);
    view.Owner().SetActive(true);
    return modal;
}

Modal& ModalManager::Add(std::string tag, engine::RectTransform& view, ModalOptions options,
                         std::vector<engine::Handle<engine::Component>> sensitiveComponents)
{
    auto modal = std::make_unique<Modal>();
    modal->Tag = std::move(tag);
    modal->Object = view.Owner();
    auto* group = view.Owner().GetComponent<engine::CanvasGroup>();
    if (!group)
        group = &view.Owner().AddComponent<engine::CanvasGroup>();
    modal->CanvasGroup = *group;
    modal->SensitiveComponents = std::move(sensitiveComponents);
    modal->OnlineOnly = options.onlineOnly;
    CanvasGroupExtensions::Hide(*group);
    SetSensitive(*modal, false);
    // Each modal has its own allocation, so the returned reference and current_ stay valid when
    // modals_ grows.
    modals_.push_back(std::move(modal));
    return *modals_.back();
}

const Modal* ModalManager::Find(const std::string& tag) const
{
    for (const auto& modal : modals_)
        if (modal->Tag == tag)
            return modal.get();
    return nullptr;
}

bool ModalManager::Open(const std::string& tag)
{
    bool opened = Open(tag, {});
    if (tag != "video-ads")
        if (auto* video = engine::Port<StoryVideo>::Get())
            video->StopVideo();
    return opened;
}

bool ModalManager::Open(const std::string& tag, Arguments arguments)
{
    Modal* modal = const_cast<Modal*>(Find(tag));
    if (!modal)
    {
        SmartDebug::LogError("[ModalManager.Open] No modal has the tag '" + tag + "'.");
        return false;
    }
    bool opened = Open(*modal, std::move(arguments));
    if (auto* gameplay = GameplayManager::Instance())
        gameplay->EnterSettingsModal();
    return opened;
}

bool ModalManager::Open(Modal& modal, Arguments arguments)
{
    Analytics::SetCurrentScreen("modal_" + modal.Tag);
    if (InternetConnection::IsOfflineMode() && modal.OnlineOnly)
    {
        InternetConnection::ShowPopup();
        SmartDebug::Log("Tried to open online-only modal (" + modal.Tag + ") when in offline mode.");
        return false;
    }
    // Close clears arguments_ and current_, so the new values can be stored only after it. Passing
    // false keeps the backdrop up and does not exit the analytics screen set above.
    Close(false);
    current_ = &modal;
    arguments_ = std::move(arguments);
    if (auto* group = modal.CanvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
    // Enabling the components may run a controller's OnEnable, which reads the arguments, so
    // arguments_ has to be filled by now.
    SetSensitive(modal, true);
    if (auto* backdrop = backdrop_.Get())
        CanvasGroupExtensions::Show(*backdrop);
    Opened.Raise(modal);
    return true;
}

// With hideFade false this is the first half of a swap: the backdrop, analytics screen and
// gameplay state are left for the modal that follows. With nothing open no event is raised, but
// the just-hidden flag is still set.
void ModalManager::Close(bool hideFade)
{
    isJustHidden_ = true;
    if (current_)
    {
        Modal& closing = *current_;
        if (auto* group = closing.CanvasGroup.Get())
            CanvasGroupExtensions::Hide(*group);
        SetSensitive(closing, false);
        arguments_.clear();
        current_ = nullptr;
        // Listeners run after the reset, so IsShowing() is already false and GetArguments() empty;
        // closing stays valid because modals_ still owns it.
        Closed.Raise(closing);
        OnModalClosed.Raise();
        if (hideFade)
        {
            if (auto* backdrop = backdrop_.Get())
                CanvasGroupExtensions::Hide(*backdrop);
            Analytics::ExitCurrentScreen();
        }
    }
    if (hideFade)
        if (auto* gameplay = GameplayManager::Instance())
            gameplay->ExitSettingModal();
}

void ModalManager::Update()
{
    // Lowered before the key is read, so a close made here keeps the flag raised until the next
    // Update. PageManager therefore sees IsShowing() or IsJustHidden() in that frame, whichever
    // manager updates first.
    isJustHidden_ = false;
    if (current_ && BackKeyReleased())
        Close();
}

void ModalManager::SetSensitive(Modal& modal, bool enabled)
{
    for (auto& component : modal.SensitiveComponents)
        if (auto* alive = component.Get())
            alive->SetEnabled(enabled);
}

} // namespace quillmere
