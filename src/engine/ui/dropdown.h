#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class TextLabel;
class UiImage;
class RectTransform;

// A choice among options, shown by a caption; a tap opens the options in a list on a popup layer above every
// canvas (a scrolling list when long). Choosing an option, a tap outside the list or the back key closes it.
class Dropdown : public Selectable, public PointerClickHandler
{
public:
    struct Option
    {
        std::string text;
        std::shared_ptr<const Sprite> image;
    };
    // Builds the row of one option under `row` (which is sized and tapped by the dropdown); the default adds
    // a label made by the text engine.
    using ItemBuilder = std::function<void(GameObject& row, const Option& option, int index, bool selected)>;

    const std::vector<Option>& Options() const { return options_; }
    void SetOptions(std::vector<Option> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void SetCaption(TextLabel* caption, UiImage* captionImage = nullptr);
    void SetItemBuilder(ItemBuilder builder) { builder_ = std::move(builder); }
    void SetItemHeight(float units) { itemHeight_ = units; }
    void SetListMaximumHeight(float units) { listMaximumHeight_ = units; }
    void SetListColours(glm::vec4 background, glm::vec4 item)
    {
        background_ = background;
        itemColour_ = item;
    }

    bool IsExpanded() const { return static_cast<bool>(popup_); }
    void Show();
    void Hide();
    // The popup's root object while shown (a canvas of its own).
    GameObject* Popup() const { return popup_.Get(); }

    Event<int> OnValueChanged;
    // Every option tapped in the list, the current one included (after OnValueChanged).
    Event<int> OnItemChosen;

    void OnPointerClick(PointerEventData& event) override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void RefreshCaption();
    void BuildRow(GameObject& row, int index);

    std::vector<Option> options_;
    int value_ = 0;
    Handle<TextLabel> caption_;
    Handle<UiImage> captionImage_;
    ItemBuilder builder_;
    float itemHeight_ = 120;
    float listMaximumHeight_ = 720;
    glm::vec4 background_{1.0f};
    glm::vec4 itemColour_{1.0f};
    Handle<GameObject> popup_;
    std::vector<Subscription> rowSubscriptions_;
};

} // namespace engine
