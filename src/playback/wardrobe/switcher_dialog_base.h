/*
 * Runs a carousel dialog: the template keeps the candidates, the current index and two character
 * previews, while derived dialogs supply how an item is drawn and what selecting it takes. Show
 * stores the list, lets BeforeShow set up the previews and has ShowItem prepare the first
 * candidate. Next and previous change the index and go through ShowItem again, this time with a
 * slide. Selecting starts AttemptSelect, which reports success through AcceptSelection and the
 * Selected event. Hide puts positions, index and preview roles back to their starting state, which
 * the next Show relies on.
 */
#pragma once

#include "core/util/canvas_group_extensions.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/dialog/character_display.h"
#include "playback/wardrobe/carousel_pips.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <string>
#include <vector>

namespace quillmere
{

// The carousel behind the outfit, character and wardrobe switchers: candidates shown on the character itself,
// paged with next and previous. Two previews take turns: the one that will show the next candidate is
// prepared off screen and slides in while the other slides out. The opener listens to Selected and hides the
// dialog when it comes.
template <class T>
class SwitcherDialogBase : public engine::Component
{
public:
    // Shared by the tweens and by the wait in Animate, so paging opens again about when the
    // previews arrive.
    static constexpr float SlideSeconds = 0.8f;
    static constexpr float ScreenWidth = 1080;

    // Scene-set parts.
    engine::Handle<CharacterDisplay> characterDisplay;
    engine::Handle<CharacterDisplay> secondCharacterDisplay;
    float horizontalSpacing = 0.1f; // extra distance between the previews, as a part of the screen width
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<I18NText> titleText;
    engine::Handle<I18NText> descriptionText;
    engine::Handle<engine::CanvasGroup> infoBoxCanvasGroup;
    engine::Handle<engine::GameObject> hideButton;
    engine::Handle<engine::GameObject> showButton;
    engine::Handle<CarouselPips> carouselPipSet;

    void Awake() override
    {
        if (characterDisplay)
            onscreen_ = widgets::RectOf(characterDisplay->Owner()).AnchoredPosition();
        // With the default spacing of 0.1 this is 1.1 * 1080 = 1188, so previews that rest at x 0
        // wait at -1188 or 1188. The spacing is read only here; changing it later does not move
        // the waiting places.
        const float distance = (horizontalSpacing + 1) * ScreenWidth;
        offscreenLeft_ = onscreen_ + glm::vec2(-distance, 0);
        offscreenRight_ = onscreen_ + glm::vec2(distance, 0);
        OnWake();
        // Waking ends in Hide, so AfterHide can run without a BeforeShow ahead of it; overrides
        // have to cope with that.
        Hide();
    }

    // An empty list or an index out of range is tolerated: CurrentItem then gives none, no preview
    // is prepared and both captions are emptied and switched off.
    void Show(verdel::Flowchart* flowchart, std::vector<T*> items, int startingIndex)
    {
        currentItemIndex_ = startingIndex;
        flowchart_ = flowchart;
        items_ = std::move(items);
        Place(characterDisplay, onscreen_);
        Place(secondCharacterDisplay, offscreenLeft_);
        // Comes ahead of ShowItem, because the dialogs put the character on the previews here and
        // PrepareItem then dresses it.
        BeforeShow();
        if (!Owner().ActiveSelf())
            Owner().SetActive(true);
        if (carouselPipSet)
            carouselPipSet->SetCount(int(items_.size()), currentItemIndex_);
        ShowItem(false, false);
        if (canvasGroup)
        {
            canvasGroup->SetAlpha(1);
            canvasGroup->SetInteractable(true);
            canvasGroup->SetBlocksRaycasts(true);
        }
        ShowInfoBox();
        isShowing_ = true;
    }

    void Hide()
    {
        if (canvasGroup)
        {
            canvasGroup->SetAlpha(0);
            canvasGroup->SetInteractable(false);
            canvasGroup->SetBlocksRaycasts(false);
        }
        currentItemIndex_ = 0;
        isShowing_ = false;
        // The next Show places characterDisplay on screen and prepares the main preview first, so
        // the two must be the same again, however many page turns have swapped them.
        isMainCharacterDisplay_ = true;
        // The routine and the tweens are ended before Place, as a move still running would go on
        // writing over the resting positions. Stopping the routine also skips its last line, hence
        // the reset of isAnimating_ below.
        if (slide_.IsRunning())
            slide_.Stop();
        for (engine::Tween& move : moves_)
            if (move.IsActive())
                move.Complete();
        moves_.clear();
        isAnimating_ = false;
        Place(characterDisplay, onscreen_);
        Place(secondCharacterDisplay, offscreenLeft_);
        if (secondCharacterDisplay)
            secondCharacterDisplay->Hide();
        AfterHide();
    }

    void OnNextButtonClicked()
    {
        // During a slide both previews are in view, so neither is free to be prepared off screen;
        // clicks are dropped, not queued. The empty check also keeps the modulo from dividing by
        // zero.
        if (isAnimating_ || items_.empty())
            return;
        // Wraps from the last item to the first: with three items, index 2 becomes 3 % 3 = 0.
        currentItemIndex_ = (currentItemIndex_ + 1) % int(items_.size());
        if (carouselPipSet)
            carouselPipSet->SetIndex(currentItemIndex_);
        ShowItem(false, true);
    }

    void OnPreviousButtonClicked()
    {
        if (isAnimating_ || items_.empty())
            return;
        // The wrap is spelt out because -1 % 3 is -1 in C++; with three items, index 0 goes to 2.
        currentItemIndex_ = currentItemIndex_ == 0 ? int(items_.size()) - 1 : currentItemIndex_ - 1;
        if (carouselPipSet)
            carouselPipSet->SetIndex(currentItemIndex_);
        ShowItem(true, true);
    }

    // The dialog stays open while the choice is attempted; the listener of Selected closes it.
    void OnSelectButtonClicked()
    {
        if (T* item = CurrentItem())
            StartRoutine(AttemptSelect(item));
    }

    void ToggleInfoBox()
    {
        if (InfoBoxIsHidden())
            ShowInfoBox();
        else
            HideInfoBox();
    }
    void ShowInfoBox() { SetInfoBox(true); }
    void HideInfoBox() { SetInfoBox(false); }

    // For the dialogs' AttemptSelect: raise Selected with the item the attempt was for.
    void AcceptSelection(T* item) { selected_.Raise(item); }
    void RejectSelection() {}

    bool IsShowing() const { return isShowing_; }
    bool IsAnimating() const { return isAnimating_; }
    int CurrentIndex() const { return currentItemIndex_; }
    T* CurrentItem() const
    {
        return currentItemIndex_ >= 0 && currentItemIndex_ < int(items_.size()) ? items_[currentItemIndex_]
                                                                                : nullptr;
    }
    const std::vector<T*>& Items() const { return items_; }
    verdel::Flowchart* Flowchart() const { return flowchart_.Get(); }
    CharacterDisplay* MainCharacterDisplay() const
    {
        return (isMainCharacterDisplay_ ? characterDisplay : secondCharacterDisplay).Get();
    }
    CharacterDisplay* SecondaryCharacterDisplay() const
    {
        return (isMainCharacterDisplay_ ? secondCharacterDisplay : characterDisplay).Get();
    }
    // The group's interactable flag doubles as the stored state, so there is no separate field to
    // keep in step. A missing group counts as hidden.
    bool InfoBoxIsHidden() const { return !infoBoxCanvasGroup || !infoBoxCanvasGroup->Interactable(); }
    engine::Event<T*>& Selected() { return selected_; }

protected:
    virtual void OnWake() {}
    virtual void BeforeShow() {}
    virtual void AfterHide() {}
    // Called with a non-null item and the preview about to be seen, before its slide starts.
    virtual void PrepareItem(T* item, CharacterDisplay& display) = 0;
    // Runs as a routine, so it may wait across frames. A path that ends without AcceptSelection
    // raises nothing and leaves the dialog open.
    virtual engine::Routine AttemptSelect(T* item) = 0;
    virtual std::string GetTitle(T*) const { return {}; }
    virtual std::string GetDescription(T*) const { return {}; }

    // Both previews, for the dialogs' show and hide steps.
    template <class F>
    void ForBothDisplays(F f)
    {
        for (CharacterDisplay* display : {characterDisplay.Get(), secondCharacterDisplay.Get()})
            if (display)
                f(*display);
    }

private:
    static void Place(const engine::Handle<CharacterDisplay>& display, glm::vec2 position)
    {
        if (display)
            widgets::RectOf(display->Owner()).SetAnchoredPosition(position);
    }

    // The first call after Hide dresses characterDisplay, already on screen, then flips, so main
    // becomes secondCharacterDisplay, waiting off screen. The next page turn dresses that one and
    // slides it in. Between calls, main therefore means the preview that is out of sight, not the
    // one being looked at.
    void ShowItem(bool left, bool animate)
    {
        T* item = CurrentItem();
        if (CharacterDisplay* main = MainCharacterDisplay(); main && item)
            PrepareItem(item, *main);
        if (animate)
            slide_ = StartRoutine(Animate(left));
        // An empty caption takes no room in the info box, so that the other keeps its lines.
        for (auto [label, text] :
             {std::pair{titleText.Get(), item ? GetTitle(item) : std::string()},
              std::pair{descriptionText.Get(), item ? GetDescription(item) : std::string()}})
            if (label)
            {
                label->SetText(text);
                label->Owner().SetActive(!text.empty());
            }
        isMainCharacterDisplay_ = !isMainCharacterDisplay_;
    }

    // Runs before ShowItem flips the previews, so "main" is the one just prepared.
    engine::Routine Animate(bool left)
    {
        isAnimating_ = true;
        CharacterDisplay* incoming = MainCharacterDisplay();
        CharacterDisplay* outgoing = SecondaryCharacterDisplay();
        moves_.clear();
        if (incoming)
        {
            auto& rect = widgets::RectOf(incoming->Owner());
            // Set before Move, which takes its start from the current position. On next, with
            // previews resting at x 0 and the default spacing, the incoming one starts at -1188
            // while the other leaves for 1188; on previous the sides are exchanged.
            rect.SetAnchoredPosition(left ? offscreenRight_ : offscreenLeft_);
            moves_.push_back(Move(rect, onscreen_));
        }
        if (outgoing)
            moves_.push_back(
                Move(widgets::RectOf(outgoing->Owner()), left ? offscreenLeft_ : offscreenRight_));
        co_await engine::WaitSeconds{SlideSeconds};
        isAnimating_ = false;
    }

    static engine::Tween Move(engine::RectTransform& rect, glm::vec2 to)
    {
        // The tween holds a handle, not the reference, so a step that comes after the rect is
        // destroyed writes nothing.
        return engine::Tweens::Value(rect.AnchoredPosition(), to, SlideSeconds,
                                     [handle = engine::Handle<engine::RectTransform>(rect)](glm::vec2 value)
                                     {
                                         if (handle)
                                             handle->SetAnchoredPosition(value);
                                     })
            .SetEase(engine::Ease::OutCubic)
            .SetTarget(engine::Handle<engine::Object>(&rect));
    }

    void SetInfoBox(bool show)
    {
        if (infoBoxCanvasGroup)
            CanvasGroupExtensions::Show(*infoBoxCanvasGroup, show, false);
        if (hideButton)
            hideButton->SetActive(show);
        if (showButton)
            showButton->SetActive(!show);
    }

    int currentItemIndex_ = 0;
    bool isMainCharacterDisplay_ = true;
    bool isAnimating_ = false;
    bool isShowing_ = false;
    engine::RoutineHandle slide_;
    // Kept so that Hide can finish a slide early.
    std::vector<engine::Tween> moves_;
    glm::vec2 onscreen_{0, 0};
    glm::vec2 offscreenLeft_{0, 0};
    glm::vec2 offscreenRight_{0, 0};
    // Not owned. Hide leaves the list in place; the next Show replaces it.
    std::vector<T*> items_;
    engine::Handle<verdel::Flowchart> flowchart_;
    engine::Event<T*> selected_;
};

} // namespace quillmere
