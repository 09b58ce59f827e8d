#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <functional>
#include <vector>

namespace engine
{
class CanvasGroup;
class GameObject;
class RawImage;
class RectTransform;
} // namespace engine

namespace quillmere
{

struct Story;
class Category;
class I18NText;
struct QuickStartInfo;

// One starter story of the quick-start screen: its genre and its wide poster; a tap raises Clicked.
class QuickStartCategory : public engine::Component
{
public:
    engine::Handle<engine::RawImage> posterImageComponent;
    engine::Handle<I18NText> genreText, titleText;
    engine::Event<Story*> Clicked;

    void Show(const Category& category, Story& story);
    void OnClicked();
    const Category* GetCategory() const { return category_; }
    Story* GetStory() const { return story_; }

private:
    const Category* category_ = nullptr;
    Story* story_ = nullptr;
};

// The quick-start screen after the first-run questions: one starter story per genre of the setting and,
// when allowed, the way on to the homepage with all stories. A screen that would offer nothing at all goes
// straight on to the homepage.
class QuickStartScreenManager : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.75f;

    std::function<QuickStartCategory&(engine::RectTransform& container)> categoryPrefab;
    engine::Handle<engine::RectTransform> categoriesTransform;
    engine::Handle<engine::GameObject> showAllStoriesButton;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Handle<engine::RectTransform>> rebuildOnShow;

    void Show(const QuickStartInfo& setting);
    void Hide();
    void OnShowAllStoriesClicked();
    void OnCategoryButtonClicked(Story* story);

    const std::vector<engine::Handle<QuickStartCategory>>& Categories() const { return categories_; }

private:
    std::vector<engine::Handle<QuickStartCategory>> categories_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace quillmere
