/*
 * Shows one language as a tile and turns a tap on it into a switch or a selection. Init supplies
 * the language, Start listens to the tile's button, and ShowIcon decides between picture and name.
 * LanguageButton hands the switch to LanguageManager, while SwitchLanguageButton reports to its
 * page, which answers through SetInteractable.
 */
#include "text/pickers/language_button.h"

#include "core/analytics/analytics.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/language/culture_info.h"
#include "text/language/language.h"
#include "text/language/language_manager.h"
#include "text/pickers/switch_languages_page.h"

namespace quillmere
{

std::string LanguageButton::LanguageTag() const
{
    return language_ ? language_->Tag : std::string();
}

void LanguageButton::Start()
{
    if (button)
        clicked_ = button->OnClick.Subscribe([this] { OnClicked(); });
}

void LanguageButton::Init(std::shared_ptr<Language> language)
{
    language_ = std::move(language);
    // Named for its language, since its face is a picture.
    if (language_)
        Owner().SetName("Language-" + language_->Tag);
    if (nameLabel && language_)
        nameLabel->SetText(
            CultureInfo(language_->CultureTag.empty() ? language_->Tag : language_->CultureTag).NativeName());
    ShowIcon(false);
}

void LanguageButton::SetInteractable(bool interactable)
{
    // The flag is the inverse of selection: false makes the tile untappable, shows its ring and
    // asks for the highlighted picture.
    if (button)
        button->SetInteractable(interactable);
    if (selectionRing)
        selectionRing->SetEnabled(!interactable);
    ShowIcon(!interactable);
}

void LanguageButton::ShowIcon(bool highlighted)
{
    if (!imageComponent || !language_)
        return;
    // A language without a highlighted picture keeps its plain one when selected; with neither,
    // the sprite is null and the name takes over.
    auto sprite = highlighted && language_->IconHighlightedSprite ? language_->IconHighlightedSprite
                                                                  : language_->IconSprite;
    imageComponent->SetSprite(sprite);
    imageComponent->SetEnabled(sprite != nullptr);
    if (nameLabel)
        nameLabel->SetEnabled(sprite == nullptr);
    if (sprite)
    {
        // The native size has to be set first, as the layout element copies the resulting
        // rectangle.
        imageComponent->SetNativeSize();
        if (auto* element = imageComponent->Owner().GetComponent<engine::LayoutElement>())
        {
            element->SetPreferredWidth(imageComponent->Rect().Size().x);
            element->SetPreferredHeight(imageComponent->Rect().Size().y);
        }
    }
}

void LanguageButton::OnClicked()
{
    auto* manager = LanguageManager::Instance();
    if (!manager || !language_)
        return;
    // Started on the manager, so the switch does not depend on this tile, which a page rebuild
    // destroys.
    manager->StartRoutine(manager->SetLanguage(language_, true));
    Analytics::SetUserProperty("LanguageTag", language_->Tag);
}

void SwitchLanguageButton::OnClicked()
{
    if (auto* page = Owner().GetComponentInParent<SwitchLanguagesPage>())
        page->SetLanguage(LanguageTag());
}

} // namespace quillmere
