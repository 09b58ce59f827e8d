#pragma once

#include "account/ports/account_screens.h"
#include "engine/base/event.h"
#include "engine/scene/singleton.h"
#include "playback/ports/modals.h"
#include "shell/navigation/arguments.h"
#include "shell/navigation/page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct ModalOptions
{
    bool onlineOnly = false;
};

// At most one modal dialog at a time, over a shared dimmed backdrop, addressed by tag. Modals open and close
// at once; opening one closes the one that is open without hiding the backdrop. The back key closes the open
// modal. Analytics screens are "modal_" + tag. Serves playback's Modals and the account's
// AccountModals while it lives.
//
//     auto& modals = ModalManager::Create(canvas);
//     modals.Declare("dailyreward", [](engine::RectTransform& view, Modal& modal) {
//         auto& popup = view.Owner().AddComponent<DailyRewardPopup>(); // reads Arguments in OnEnable
//         modal.SensitiveComponents.push_back(popup);
//         ... build the card inside `view` ...
//     });
//     ModalManager::Instance()->Open("dailyreward", {amount});
class ModalManager : public engine::Singleton<ModalManager>, public Modals, public AccountModals
{
public:
    // A manager filling `canvas`, with the backdrop behind every modal; modals declared later lie above it.
    static ModalManager& Create(engine::RectTransform& canvas);

    // A hidden full-screen view under the manager that `build` fills; its sensitive components are disabled
    // until it opens.
    Modal& Declare(std::string tag, const std::function<void(engine::RectTransform&, Modal&)>& build,
                   ModalOptions options = {});
    // A view built elsewhere (given a canvas group when it has none), hidden at once.
    Modal& Add(std::string tag, engine::RectTransform& view, ModalOptions options = {},
               std::vector<engine::Handle<engine::Component>> sensitiveComponents = {});

    // False when no modal has the tag (an error line) or an online-only modal is refused offline.
    bool Open(const std::string& tag) override;
    bool Open(const std::string& tag, Arguments arguments);
    // Closes the open modal and hides the backdrop.
    void Close() { Close(true); }

    bool IsShowing() const override { return current_ != nullptr; }
    // A modal closed during this frame, so the back key that closed it does not also act on the pages.
    bool IsJustHidden() const { return isJustHidden_; }
    const Arguments& GetArguments() const { return arguments_; }
    // AccountModals
    std::vector<std::any> ModalArguments() const override { return arguments_; }
    void CloseModal() override { Close(); }
    const Modal* CurrentModal() const { return current_; }
    const Modal* Find(const std::string& tag) const;

    engine::Event<const Modal&> Opened;
    engine::Event<const Modal&> Closed;
    engine::Event<> OnModalClosed;

    void SetBackdrop(engine::CanvasGroup& backdrop);
    void Update() override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    bool Open(Modal& modal, Arguments arguments);
    void Close(bool hideFade);
    static void SetSensitive(Modal& modal, bool enabled);

    std::vector<std::unique_ptr<Modal>> modals_;
    engine::Handle<engine::CanvasGroup> backdrop_;
    Modal* current_ = nullptr;
    Arguments arguments_;
    bool isJustHidden_ = false;
};

} // namespace quillmere
