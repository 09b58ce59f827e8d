/*
 * Fills the quick-start screen from its setting and starts the story the reader picks. The
 * manager's Show resolves each genre and story ID, creates an item through categoryPrefab and
 * subscribes to its Clicked event. A tap then travels from the item through that event to
 * OnCategoryButtonClicked, which has the StoryPageServices port load the story's first episode.
 * RevealHomepage is the other way out, taken when the reader asks for all stories or when the
 * screen would be empty.
 */
#include "shell/onboarding/quick_start_screen_manager.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "core/config/quick_start_info.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/onboarding/first_run_continuation.h"
#include "shell/story_page/story_page_services.h"
#include "shell/story_page/story_texts.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void QuickStartCategory::Show(const Category& category, Story& story)
{
    // Both are kept as plain pointers, so the category and the story must outlive this item;
    // OnClicked hands the same story pointer on.
    category_ = &category;
    story_ = &story;
    if (auto* label = genreText.Get())
        label->SetText(category.GetTitle());
    if (auto* label = titleText.Get())
        label->SetText(StoryTitleOrId(story, CurrentLanguageTag()));
    auto* services = engine::Port<StoryPageServices>::Get();
    if (!services)
        return;
    // The callback holds a handle to the image, not `this`, so it can still check for the image if
    // the item has gone by the time the poster arrives.
    engine::Handle<engine::RawImage> image = posterImageComponent;
    services->GetHorizontalPoster(story,
                                  [image](const std::shared_ptr<engine::Texture>& texture, engine::Rect uv)
                                  {
                                      auto* target = image.Get();
                                      if (!target)
                                          return;
                                      target->SetTexture(texture);
                                      // The poster's min and max corners become the rectangle to
                                      // sample; without a texture the rectangle goes back to the
                                      // full 0 to 1 range.
                                      target->SetUvRect(texture ? engine::UiRect::FromMinMax(uv.min, uv.max)
                                                                : engine::UiRect{{0, 0}, {1, 1}});
                                      target->SetEnabled(true);
                                  });
}

void QuickStartCategory::OnClicked()
{
    Clicked.Raise(story_);
}

void QuickStartScreenManager::Show(const QuickStartInfo& setting)
{
    if (auto* button = showAllStoriesButton.Get())
        button->SetActive(setting.AllowAllStories);
    auto* data = DataManager::Instance();
    for (const auto& genre : setting.Genres)
    {
        // Categories are searched in order and the first matching ID wins; the pointer refers to
        // the catalogue's own element, not to a copy.
        const Category* category = nullptr;
        if (data && data->Index)
            for (const auto& candidate : data->Index->Categories)
                if (candidate.Id == genre.GenreId)
                {
                    category = &candidate;
                    break;
                }
        Story* story = FindShowableStory(genre.StoryId);
        // Category and story are checked apart, so a genre with both IDs unknown logs two errors
        // before it is skipped.
        if (!category)
            SmartDebug::LogError("[QuickStartScreenManager.Show] Can't find category with ID '" +
                                 genre.GenreId + "'");
        if (!story)
            SmartDebug::LogError("[QuickStartScreenManager.Show] Can't find story with ID '" + genre.StoryId +
                                 "'");
        if (!category || !story || !categoryPrefab || !categoriesTransform)
            continue;
        auto& item = categoryPrefab(*categoriesTransform);
        item.Show(*category, *story);
        // A handle rather than `this`: a tap that comes after the manager has been destroyed then
        // does nothing.
        engine::Handle<QuickStartScreenManager> self(this);
        subscriptions_.push_back(item.Clicked.Subscribe(
            [self](Story* chosen)
            {
                if (self)
                    self->OnCategoryButtonClicked(chosen);
            }));
        categories_.emplace_back(&item);
    }
    // Nothing to choose and no way on: the reader would be stuck here.
    if (categories_.empty() && !setting.AllowAllStories)
    {
        // Returning here skips the fade-in and the clip. With two genres whose stories are both
        // unknown and AllowAllStories false, categories_ is empty and the homepage opens; with it
        // true, the screen appears with the button alone.
        SmartDebug::LogWarning("[QuickStartScreenManager.Show] No starter story; going on to the homepage.");
        RevealHomepage();
        return;
    }
    // The items were added after the button existed, so it is moved to the end to follow them
    // where they share a parent.
    if (auto* button = showAllStoriesButton.Get())
        button->SetAsLastSibling();
    // Layout is forced after the last item and the button are in place and before the fade starts,
    // so the screen does not appear with old sizes.
    for (auto& rect : rebuildOnShow)
        if (auto* target = rect.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group, FadeSeconds);
    if (auto* services = engine::Port<StoryPageServices>::Get())
        services->PlayOnboardingClip("select_story");
}

// Only the canvas group is hidden; the items and their subscriptions stay.
void QuickStartScreenManager::Hide()
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group, FadeSeconds);
}

void QuickStartScreenManager::OnShowAllStoriesClicked()
{
    Hide();
    RevealHomepage();
}

void QuickStartScreenManager::OnCategoryButtonClicked(Story* story)
{
    // An item tapped before its Show has run raises Clicked with a null story.
    if (!story)
    {
        SmartDebug::LogError("[QuickStartScreenManager.OnCategoryButtonClicked] Story is null.");
        return;
    }
    // The choice is logged before the checks below, so it counts even when no load can begin.
    Analytics::LogEvent("quickstart_choice", AnalyticsBody{{"StoryId", story->Id}});
    auto* services = engine::Port<StoryPageServices>::Get();
    // The empty check must come before front(), which is undefined on an empty vector.
    if (!services || story->Episodes.empty())
        return;
    services->BeginLoad(*story, story->Episodes.front());
    services->PlayOnboardingClip("loading_story");
}

} // namespace quillmere
