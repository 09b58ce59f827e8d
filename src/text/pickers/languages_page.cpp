/*
 * Fills a container with one button per listed language. Each OnEnable discards the old buttons,
 * makes new ones from the template and then calls Rebuilt, where a derived page can rely on Items
 * being complete.
 */
#include "text/pickers/languages_page.h"

#include "core/config/data_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "text/language/language.h"
#include "text/pickers/language_button.h"

namespace quillmere
{

std::vector<std::shared_ptr<Language>> LanguagesPage::ListedLanguages()
{
    // Without a DataManager or a loaded list the result is empty, and the page simply shows no
    // buttons.
    auto* data = DataManager::Instance();
    auto list = data ? data->Held<LanguageList>() : nullptr;
    return list ? list->languages : std::vector<std::shared_ptr<Language>>{};
}

void LanguagesPage::OnEnable()
{
    Rebuild();
    Rebuilt();
}

void LanguagesPage::Rebuild()
{
    for (auto& item : Items)
        if (item)
            engine::GameObject::Destroy(item->Owner());
    Items.clear();
    if (!buttonPrefab || !buttonsTransform)
        return;
    for (const auto& language : ListedLanguages())
    {
        LanguageButton& button = buttonPrefab(*buttonsTransform);
        button.Init(language);
        Items.emplace_back(button);
    }
    // The container is laid out before the page around it, so the page is arranged with the new
    // buttons already placed.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*buttonsTransform);
    if (auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

} // namespace quillmere
