/*
 * Fills the popup modal from the argument it was opened with and acts on a tap. OnEnable copies
 * the ad out of the modal arguments and switches on at most one of the two views; OnClick closes
 * the modal first and then follows the ad's type. Types other than "content" and "uri" do nothing
 * beyond closing.
 */
#include "ads/house/popup_ad_modal.h"

#include "account/ports/account_screens.h"
#include "ads/ports/ad_screens.h"
#include "content/atlas/raw_sprite.h"
#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "platform/platform.h"
#include "platform/system_services.h"
#include "text/engine/i18n_text.h"

#include <any>

namespace quillmere
{
namespace
{
void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (auto* alive = object.Get())
        alive->SetActive(active);
}
} // namespace

void PopupAdModal::OnEnable()
{
    ad.reset();
    // Whatever an earlier opening showed goes first, so that an opening without an ad shows nothing.
    SetActive(imageView, false);
    SetActive(noticeView, false);
    auto* modals = engine::Port<AccountModals>::Get();
    const auto arguments = modals ? modals->ModalArguments() : std::vector<std::any>();
    if (arguments.empty())
    {
        SmartDebug::LogError("No argument in modal manager.");
        return;
    }
    // The pointer form of any_cast gives null for an argument of another type instead of throwing;
    // the modal then stays blank.
    const Ad* given = std::any_cast<Ad>(&arguments.front());
    if (!given)
        return;
    ad = *given;
    // A picture wins over the text: a "text-notice" that has a sprite shows the sprite.
    if (ad->ImageSprite)
    {
        if (auto* picture = image.Get())
        {
            // The sprite may cover just a part of its texture, so the raw image needs the region
            // as well as the texture.
            const engine::Rect uv = ad->ImageSprite->UvRect();
            picture->SetTexture(ad->ImageSprite->Texture());
            picture->SetUvRect(engine::UiRect::FromMinMax(uv.min, uv.max));
        }
        SetActive(imageView, true);
    }
    else if (ad->Type == "text-notice")
    {
        if (auto* title = titleText.Get())
            title->SetText(ad->Title);
        if (auto* body = bodyText.Get())
            body->SetText(ad->Text);
        SetActive(noticeView, true);
    }
}

void PopupAdModal::OnCloseClicked()
{
    if (auto* modals = engine::Port<AccountModals>::Get())
        modals->CloseModal();
}

void PopupAdModal::OnClick()
{
    // Closing clears what the modal was opened with, and may switch this controller off: keep the ad.
    const std::optional<Ad> tapped = ad;
    OnCloseClicked();
    if (!tapped)
        return;
    if (tapped->Type == "content")
    {
        auto* data = DataManager::Instance();
        const Story* story = nullptr;
        if (data && data->Index)
            for (const auto& candidate : data->Index->Stories)
                if (candidate.Id == tapped->StoryId)
                {
                    story = &candidate;
                    break;
                }
        // An unknown id and a story that fails the validity check end alike: an error is logged
        // and the modal stays closed.
        if (!story || !Index::IsValidStory(story))
        {
            engine::Log::Error("Can't find story for banner ad with ID: '" + tapped->StoryId + "'");
            return;
        }
        if (auto* screens = engine::Port<AdScreens>::Get())
            screens->OpenStoryPage(*story);
    }
    else if (tapped->Type == "uri")
        Platform::System().OpenUrl(tapped->Uri);
}

} // namespace quillmere
