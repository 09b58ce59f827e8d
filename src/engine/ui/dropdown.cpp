/*
 * Keeps the chosen index within the options and shows that option in the caption. Show builds a
 * separate canvas holding a blocker and a scrolling list with one button per option; Hide drops
 * the row subscriptions and destroys that canvas. A tapped row closes the list before it sets the
 * value and raises the events. The blocker is selected while the list opens, so that the back key
 * reaches it.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine
{
namespace
{
// The popup's full-screen catcher: a tap outside the list or the back key closes it.
class DropdownBlocker : public Component, public PointerClickHandler, public SelectHandler, public BackHandler
{
public:
    explicit DropdownBlocker(Dropdown& dropdown) : dropdown_(&dropdown) {}
    void OnPointerClick(PointerEventData&) override { Close(); }
    // There is nothing to do here, but implementing SelectHandler matters: a press on the blocker
    // then keeps it selected, where otherwise the press would clear the selection.
    void OnSelect() override {}
    void OnBack() override { Close(); }

private:
    void Close()
    {
        if (Dropdown* dropdown = dropdown_.Get())
            dropdown->Hide();
    }
    Handle<Dropdown> dropdown_;
};

RectTransform& MakeRect(const std::string& name, GameObject* parent)
{
    // CreateWith gives the object a RectTransform as its transform, which is what the cast relies
    // on.
    return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).GetTransform());
}
} // namespace

void Dropdown::SetOptions(std::vector<Option> options)
{
    options_ = std::move(options);
    // Clamps the old index to the new list without an event: index 4 becomes 2 when three options
    // remain.
    Set(value_, false);
    // Set returns early when the index stays the same, yet the option at that index may have a new
    // text or image.
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& text : texts)
        options_.push_back({text, nullptr});
    RefreshCaption();
}

void Dropdown::ClearOptions()
{
    options_.clear();
    value_ = 0;
    RefreshCaption();
}

void Dropdown::SetCaption(TextLabel* caption, UiImage* captionImage)
{
    caption_ = caption;
    captionImage_ = captionImage;
    RefreshCaption();
}

void Dropdown::Set(int value, bool notify)
{
    // With no options the index rests at 0, and RefreshCaption checks for an empty list before it
    // indexes.
    int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (clamped == value_)
        return;
    value_ = clamped;
    RefreshCaption();
    if (notify)
        OnValueChanged.Raise(value_);
}

void Dropdown::RefreshCaption()
{
    const Option* option = options_.empty() ? nullptr : &options_[value_];
    if (TextLabel* caption = caption_.Get())
        caption->SetText(option ? option->text : std::string());
    if (UiImage* image = captionImage_.Get())
    {
        image->SetSprite(option ? option->image : nullptr);
        // Without a sprite the image is disabled rather than left showing an empty graphic.
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::BuildRow(GameObject& row, int index)
{
    // A custom builder replaces the default label entirely; the row's size, background and button
    // are already made by Show.
    if (builder_)
    {
        builder_(row, options_[index], index, index == value_);
        return;
    }
    if (TextLabel* label = TextLabel::Create(GameObject::CreateWith<RectTransform>("Label", &row)))
    {
        static_cast<RectTransform&>(label->GetTransform()).Stretch();
        label->SetText(options_[index].text);
        label->SetAlignment(Alignment::MiddleLeft);
        // The tap is left to the row's own image.
        label->SetRaycastTarget(false);
        if (TextLabel* caption = caption_.Get())
        {
            label->SetColour(caption->Colour());
            label->SetFontSize(caption->FontSize());
        }
    }
}

void Dropdown::Show()
{
    // Does nothing when already open, so there is at most one popup, and never opens an empty
    // list.
    if (popup_ || !IsInteractable() || options_.empty())
        return;
    // The cast is unchecked: the dropdown must sit on an object whose transform is a
    // RectTransform.
    auto& self = static_cast<RectTransform&>(GetTransform());
    Canvas* owner = GetComponentInParent<Canvas>();
    float scale = owner ? owner->ScaleFactor() : 1.0f;

    auto& root = MakeRect("Dropdown List", nullptr);
    popup_ = &root.Owner();
    auto& canvas = root.Owner().AddComponent<Canvas>();
    canvas.SetSortOrder(30000);
    // The popup has no CanvasScaler, so FitScreen keeps this scale and lengths match those of the
    // canvas around the dropdown.
    canvas.SetScaleFactor(scale);

    // Made before the list, so it lies beneath it and takes only the taps that miss the list.
    auto& blocker = MakeRect("Blocker", &root.Owner());
    blocker.Stretch();
    // Raycasts find graphics, so the blocker needs an image even though it is fully transparent.
    blocker.Owner().AddComponent<UiImage>().SetColour({0, 0, 0, 0});
    blocker.Owner().AddComponent<DropdownBlocker>(*this);

    float contentHeight = itemHeight_ * static_cast<float>(options_.size());
    // Ten rows of 120 units need 1200; with the maximum at 720 the list is 720 high and the rest
    // scrolls.
    float height = std::min(contentHeight, listMaximumHeight_);
    UiRect world = self.WorldRect();
    // World units are pixels and the popup lays out in canvas units: x = 300 at scale 1.5 becomes
    // 200.
    glm::vec2 low = world.Min() / scale, size = world.size / scale;
    auto& list = MakeRect("List", &root.Owner());
    list.SetAnchors({0, 0}, {0, 0});
    list.SetPivot({0, 0});
    list.SetSizeDelta({size.x, height});
    float below = low.y - height;
    // The list opens downwards if it fits above the window's bottom edge, else upwards from the
    // dropdown's top. With the dropdown's lower edge at 500, a height of 360 puts the list at 140,
    // while 720 would give -220 and so flips it.
    list.SetAnchoredPosition({low.x, below >= 0 ? below : low.y + size.y});
    list.Owner().AddComponent<UiImage>().SetColour(background_);
    list.Owner().AddComponent<RectMask>();
    auto& scroll = list.Owner().AddComponent<ScrollRect>();
    scroll.SetAxes(false, true);
    scroll.SetMovement(ScrollRect::Movement::Clamped);

    auto& content = MakeRect("Content", &list.Owner());
    // Anchored across the top edge with its pivot there, the content takes the list's width and
    // grows downwards, so the first option shows first.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, contentHeight});
    content.SetAnchoredPosition({0, 0});
    auto& column = content.Owner().AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpand(true, false);
    content.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    scroll.SetContent(&content);

    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
    {
        auto& row = MakeRect("Item " + std::to_string(i), &content.Owner());
        row.Owner().AddComponent<LayoutElement>().SetPreferredHeight(itemHeight_);
        row.Owner().AddComponent<UiImage>().SetColour(itemColour_);
        auto& button = row.Owner().AddComponent<Button>();
        rowSubscriptions_.push_back(button.OnClick.Subscribe(
            [self = Handle<Dropdown>(this), i]
            {
                if (Dropdown* dropdown = self.Get())
                {
                    dropdown->Hide();
                    dropdown->SetValue(i);
                    dropdown->OnItemChosen.Raise(i);
                }
            }));
        BuildRow(row.Owner(), i);
    }
    // Escape is offered to the selected object and its parents, so selecting the blocker is what
    // lets the back key close the list.
    EventSystem::SetSelected(&blocker.Owner());
}

void Dropdown::Hide()
{
    rowSubscriptions_.clear();
    if (GameObject* popup = popup_.Get())
    {
        // Emptied before the destruction, so that anything run by it already finds the dropdown
        // closed and a nested Hide has nothing left to destroy.
        popup_.Reset();
        GameObject::Destroy(*popup);
    }
}

void Dropdown::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        IsExpanded() ? Hide() : Show();
}

void Dropdown::OnDisable()
{
    // The popup is a root object of its own, not a child, so disabling the dropdown would
    // otherwise leave it on screen.
    Hide();
    Selectable::OnDisable();
}

} // namespace engine
