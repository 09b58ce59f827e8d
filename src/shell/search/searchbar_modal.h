#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class GameObject;
class InputField;
} // namespace engine

namespace quillmere
{

class I18NText;
class SearchBookshelf;

// The search modal's controller: every opening starts from an empty search; each change of the modal's
// input is mirrored into the homepage's search field and rebuilds the search shelf; with input but no row a
// "no results" line shows. A tapped result opens the story page and closes the modal.
class SearchbarModal : public engine::Component
{
public:
    engine::Handle<SearchBookshelf> searchBookshelf;
    engine::Handle<engine::InputField> SearchModalField;
    engine::Handle<I18NText> BookshelfSearchField;
    engine::Handle<engine::GameObject> ResultText;
    engine::Handle<engine::GameObject> PlaceholderI18NText;
    engine::Handle<engine::GameObject> BookshelfPlaceholderI18NText;

    void OnEnable() override;
    void OnLanguageChanged();
    void UpdateInputField(const std::string& text);
    void ShowPlaceholder() { SetPlaceholders(true); }
    void HidePlaceholder() { SetPlaceholders(false); }
    void ShowResultsFound() { SetShown(ResultText, true); }
    void HideResultsFound() { SetShown(ResultText, false); }
    void ClickContentCategoryItem();
    // Bound to the homepage's search bar, after the modal opened.
    void OpenSearchBar();
    engine::Routine FocusInputField();
    void OnStoryOpen();

private:
    // The modal input's own placeholder text, on the modal's and the homepage's placeholder labels.
    void CopyPlaceholderText();
    void SetPlaceholders(bool shown);
    static void SetShown(engine::Handle<engine::GameObject>& object, bool shown);

    engine::Subscription valueChanged_;
};

} // namespace quillmere
