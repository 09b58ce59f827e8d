#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace engine
{
class Button;
class UiImage;
} // namespace engine

namespace quillmere
{

class I18NText;
struct Language;

// One language of a picker page: the language's icon on a tappable tile. Tapping switches the app to it at
// once (a SwitchLanguageButton only selects it).
class LanguageButton : public engine::Component
{
public:
    engine::Handle<engine::UiImage> imageComponent;
    engine::Handle<engine::Button> button;
    // Shown in place of the icon while the language has no picture: the language's own name.
    engine::Handle<I18NText> nameLabel;
    // Marks the selected language.
    engine::Handle<engine::UiImage> selectionRing;

    const std::shared_ptr<Language>& GetLanguage() const { return language_; }
    std::string LanguageTag() const;

    // Keeps the language and shows its icon.
    void Init(std::shared_ptr<Language> language);
    // An enabled button shows the icon, a disabled one the highlighted icon.
    void SetInteractable(bool interactable);
    virtual void OnClicked();

    void Start() override;

private:
    void ShowIcon(bool highlighted);

    std::shared_ptr<Language> language_;
    engine::Subscription clicked_;
};

class SwitchLanguageButton : public LanguageButton
{
public:
    // Selects the language on the page; nothing is switched yet.
    void OnClicked() override;
};

} // namespace quillmere
