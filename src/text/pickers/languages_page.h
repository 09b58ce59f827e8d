#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class LanguageButton;
struct Language;

// A page of language buttons, one per language of the list last loaded, in document order. The buttons are
// made again each time the page becomes active. Tapping a button switches the language at once.
class LanguagesPage : public engine::Component
{
public:
    // Makes one button inside the container (the page's button template).
    using ButtonTemplate = std::function<LanguageButton&(engine::RectTransform& container)>;

    ButtonTemplate buttonPrefab;
    engine::Handle<engine::RectTransform> buttonsTransform;
    std::vector<engine::Handle<LanguageButton>> Items;

    void OnEnable() override;
    // The languages the page shows: DataManager's language list.
    static std::vector<std::shared_ptr<Language>> ListedLanguages();

protected:
    virtual void Rebuilt() {}

private:
    void Rebuild();
};

} // namespace quillmere
