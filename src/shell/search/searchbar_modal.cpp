/*
 * Keeps the search field, the homepage's copy of its text, the placeholders, the result shelf and
 * the "no results" line in step. Enabling resets them all to an empty search; after that each
 * change of the field goes through one update that rebuilds the shelf and then attaches tap
 * handlers to the tiles it shows. Those handlers close the modal. The linked objects are held by
 * handles and skipped when they are gone.
 */
#include "shell/search/searchbar_modal.h"

#include "core/analytics/mix_panel_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/content_category_item.h"
#include "shell/navigation/modal_manager.h"
#include "shell/search/search_bookshelf.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void SearchbarModal::SetShown(engine::Handle<engine::GameObject>& object, bool shown)
{
    if (auto* alive = object.Get())
        alive->SetActive(shown);
}

void SearchbarModal::SetPlaceholders(bool shown)
{
    SetShown(PlaceholderI18NText, shown);
    SetShown(BookshelfPlaceholderI18NText, shown);
}

void SearchbarModal::OnEnable()
{
    CopyPlaceholderText();
    HideResultsFound();
    // The subscription is not dropped when the modal is disabled, so later openings find it active
    // and keep it.
    if (auto* field = SearchModalField.Get(); field && !valueChanged_.Active())
        valueChanged_ =
            field->OnValueChanged.Subscribe([this](const std::string& text) { UpdateInputField(text); });
    OnLanguageChanged();
}

void SearchbarModal::CopyPlaceholderText()
{
    auto* field = SearchModalField.Get();
    // Gives null when there is no field or its placeholder is another kind of component; nothing
    // is copied then.
    const auto* source = field ? dynamic_cast<const I18NText*>(field->Placeholder()) : nullptr;
    if (!source)
        return;
    const std::string text = source->Text();
    for (auto* placeholder : {&PlaceholderI18NText, &BookshelfPlaceholderI18NText})
        if (auto* object = placeholder->Get())
            if (auto* label = object->GetComponent<I18NText>(); label && label != source)
            {
                label->SetText(text);
                label->ForceRebuild();
            }
}

void SearchbarModal::OnLanguageChanged()
{
    if (auto* mirror = BookshelfSearchField.Get())
        mirror->SetText("");
    // Cleared without notifying, as a notification would run the whole update; the one rebuild
    // needed follows below.
    if (auto* field = SearchModalField.Get())
        field->SetTextWithoutNotify("");
    if (auto* shelf = searchBookshelf.Get())
    {
        shelf->searchInput = std::string();
        shelf->Rebuild();
    }
    ShowPlaceholder();
}

void SearchbarModal::UpdateInputField(const std::string& text)
{
    // The line from the previous text goes first and returns only if this rebuild ends without
    // rows.
    HideResultsFound();
    if (text.empty())
        ShowPlaceholder();
    else
        HidePlaceholder();
    if (auto* mirror = BookshelfSearchField.Get())
        mirror->SetText(text);
    auto* shelf = searchBookshelf.Get();
    if (shelf)
    {
        shelf->searchInput = text;
        shelf->Rebuild();
        // The shelf also reports no stories for an empty text, so the second test keeps the
        // message away while the field is empty.
        if (shelf->NoValidStoriesFound() && !text.empty())
            ShowResultsFound();
    }
    // Has to follow the rebuild, which decides the rows and tiles on show.
    ClickContentCategoryItem();
}

void SearchbarModal::ClickContentCategoryItem()
{
    auto* shelf = searchBookshelf.Get();
    if (!shelf)
        return;
    // The handlers sit on tiles that may outlast this modal, so they hold a handle and not a plain
    // pointer.
    engine::Handle<SearchbarModal> self(this);
    for (auto& rowHandle : shelf->Instances())
        if (auto* row = rowHandle.Get())
            for (auto& tileHandle : row->Instances())
            {
                auto* tile = tileHandle.Get();
                // An active hostClick marks a tile already connected in an earlier pass; such
                // tiles are passed over, so one tap closes the modal once.
                if (!tile || !tile->Owner().ActiveSelf() || tile->hostClick.Active() || !tile->button)
                    continue;
                tile->hostClick = tile->button->OnClick.Subscribe(
                    [self]
                    {
                        if (auto* modal = self.Get())
                            modal->OnStoryOpen();
                    });
            }
}

void SearchbarModal::OpenSearchBar()
{
    if (auto* mixpanel = MixPanelManager::Instance())
        mixpanel->SendEvent_OnClick("Opened searchbar");
    auto* field = SearchModalField.Get();
    // Focus is requested only for a field that is visible and does not have it yet.
    if (field && field->Owner().ActiveInHierarchy() && !field->IsFocused())
        StartRoutine(FocusInputField());
}

engine::Routine SearchbarModal::FocusInputField()
{
    // The field is activated at the end of the frame and looked up again then, since it may have
    // gone by that time.
    co_await engine::EndOfFrame{};
    if (auto* field = SearchModalField.Get())
        field->ActivateInputField();
}

void SearchbarModal::OnStoryOpen()
{
    if (auto* modals = ModalManager::Instance())
        modals->Close();
}

} // namespace quillmere
