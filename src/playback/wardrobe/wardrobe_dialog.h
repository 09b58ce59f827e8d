#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "playback/dialog/character_display.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "text/engine/i18n_text.h"

#include <functional>
#include <vector>

namespace quillmere
{

// One button of the wardrobe menu: "Change" + a set's name.
class WardrobeDialogButton : public engine::Component
{
public:
    engine::Handle<I18NText> textComponent;

    void Show(OutfitItemSet* outfitSet, const std::string& label);
    void Enable() { Owner().SetActive(true); }
    void Disable() { Owner().SetActive(false); }
    void OnClick() { clicked_.Raise(outfitSet_); }
    OutfitItemSet* OutfitSet() const { return outfitSet_; }
    engine::Event<OutfitItemSet*>& Clicked() { return clicked_; }

private:
    OutfitItemSet* outfitSet_ = nullptr;
    engine::Event<OutfitItemSet*> clicked_;
};

// The wardrobe: a menu of the sets the wardrobe holds, a preview of the main character, and the free switcher
// on the chosen set. While it is open taps do not move the story on.
class WardrobeDialog : public engine::Singleton<WardrobeDialog>
{
public:
    // Scene-set parts.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasGroup> infoCanvasGroup;
    engine::Handle<engine::CanvasGroup> menuCanvasGroup;
    engine::Handle<WardrobeOutfitSwitcher> outfitSwitcher;
    // Makes a menu button under the parent (in place of a template object).
    std::function<WardrobeDialogButton&(engine::RectTransform& parent)> buttonPrefab;
    engine::Handle<engine::RectTransform> buttonsTransform;
    engine::Handle<CharacterDisplay> characterDisplay;
    engine::Handle<engine::GameObject> showButton;
    engine::Handle<engine::GameObject> hideButton;
    // The way back from a set to the menu, shown while a set is open.
    engine::Handle<engine::GameObject> backButton;

    void Start() override;
    void Show();
    void Hide();
    void RebuildMenu();
    void InitButton(const std::string& text, int index);
    void ShowOutfitSet(OutfitItemSet* set);
    void HideOutfitSet();
    void ToggleMenu();
    void OnMenuButtonClicked(OutfitItemSet* set) { ShowOutfitSet(set); }
    void OnItemSelected(OutfitItem* item);
    void OnExitButtonClicked();
    // Closes it at once as play ends, leaving the story's input as it was before it opened.
    void CloseForExit();

    bool IsOpen() const { return open_; }
    const std::vector<engine::Handle<WardrobeDialogButton>>& Buttons() const { return buttons_; }
    engine::Event<>& Hiding() { return hiding_; }

private:
    verdel::Flowchart* StoryFlowchart() const;
    void ShowPreview();
    // Shows or hides the menu at once, with the toggle that fits.
    void ShowMenu(bool show);
    void SetBackButton(bool shown);

    std::vector<OutfitItemSet*> outfitSets_;
    std::vector<engine::Handle<WardrobeDialogButton>> buttons_;
    std::vector<engine::Handle<WardrobeDialogButton>> inactiveButtons_;
    std::vector<engine::Subscription> buttonClicks_;
    engine::Subscription selected_;
    engine::Event<> hiding_;
    bool open_ = false;
};

} // namespace quillmere
