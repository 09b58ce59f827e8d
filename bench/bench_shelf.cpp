// shelf_frame_p99_ms: the 99th percentile of a frame's main-thread time while the reader scrolls the
// homepage's shelf of 1,000 stories in 20 categories from top to bottom, rows and tiles pooled and posters
// loading as they come near the screen.
#include "core/catalogue/index.h"
#include "core/catalogue/raw_sprite.h"
#include "core/config/data_manager.h"
#include "core/ports/current_language.h"
#include "engine/base/port.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/homepage_view.h"
#include "shell/homepage/shelf_posters.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/navigation/page.h"
#include "shell/widgets/scroller.h"
#include "support/figures.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace quillmere;

// The tag matches the key under which ThousandStories sets its titles and the one language of each
// episode, so the stories carry text and an episode in the reader's language.
class English final : public CurrentLanguage
{
public:
    std::string LanguageTag() const override { return "en"; }
};

class Started final : public ShelfProgress
{
public:
    bool IsInitialised() const override { return true; }
    // Ids ending in 7 make 100 of the 1,000 stories begun. ThousandStories files story s under
    // category s % 20, so these all fall in c7 and c17: story7 and story27 in the one, story17 and
    // story37 in the other.
    bool HasProgressForStory(const Story& story) const override { return story.Id.ends_with("7"); }
    bool IsFinishedStory(const Story&) const override { return false; }
    std::chrono::system_clock::time_point GetLastPlayedStory(const Story&) const override { return {}; }
    float GetStoryProgressPercentage(const Story& story) const override
    {
        return HasProgressForStory(story) ? 0.4f : 0;
    }
};

// Every poster at once, one shared picture.
class Posters final : public ShelfPosters
{
public:
    Posters()
        : picture_(std::make_shared<ImmediateRawSprite>(
              engine::Rect{{0, 0}, {1, 1}},
              engine::Texture::FromImage(engine::Image::Filled(64, 96, {120, 90, 140, 255}))))
    {
    }
    bool HasBookshelfPosterCached(const Story&) const override { return false; }
    // The callback runs before the call returns, with the same picture for each story, so no
    // poster is decoded or waited for during a timed frame.
    void GetBookshelfPoster(Story&, Callback callback) override { callback(picture_); }
    void GetHorizontalPoster(Story&, Callback callback) override { callback(picture_); }

private:
    std::shared_ptr<RawSprite> picture_;
};

std::shared_ptr<Index> ThousandStories()
{
    auto index = std::make_shared<Index>();
    for (int c = 0; c < 20; ++c)
    {
        Category category;
        category.Id = "c" + std::to_string(c);
        category.Title.Set("en", "Shelf number " + std::to_string(c + 1));
        index->Categories.push_back(category);
    }
    for (int s = 0; s < 1000; ++s)
    {
        Story story;
        story.Id = "story" + std::to_string(s);
        story.Title.Set("en", "The story called " + std::to_string(s));
        // Fifty stories to a category: story0, story20 and so on up to story980 go to c0.
        story.Categories = {"c" + std::to_string(s % 20)};
        Episode episode;
        episode.Id = story.Id + "-1";
        episode.Languages = {"en"};
        story.Episodes.push_back(episode);
        index->Stories.push_back(story);
    }
    return index;
}
} // namespace

int main()
{
    engine::Engine engine(engine::EngineOptions{.virtualClock = true});
    auto display = engine::Display::Open(engine, {.size = {540, 960}});
    if (!display)
        return 1;
    engine::UiSystem::Connect(*display);
    English english;
    // The port is given the address of a local, so it is disconnected before main returns.
    engine::Port<CurrentLanguage>::Connect(&english);
    auto& data = engine::GameObject::Create("Data").AddComponent<DataManager>();
    data.Index = ThousandStories();
    Posters posters;
    Started progress;
    Page page;
    auto& canvas = widgets::MakeCanvas("Canvas", 0);
    auto& view = widgets::NewRect("Homepage", canvas);
    HomepageView built = BuildHomepage(view, page, &posters);
    built.bookshelf->progress = &progress;
    // These frames are not timed: the first build of the shelf stays out of the figure.
    for (int i = 0; i < 10; ++i)
        engine.Frame();

    Scroller& scroller = *built.bookshelf->scroller;
    std::vector<double> frames;
    // About 2,400 units a second, until every page is built and the end of the shelf is in view.
    for (int i = 0; i < 3000; ++i)
    {
        // Positions fall as the shelf scrolls down, so the end is negative: a container of 1,800
        // and content of 9,000 give -7,200. It is worked out anew each frame because the content
        // can grow as pages are built.
        float end = scroller.ContainerLength() - scroller.ContentLength();
        if (built.bookshelf->IsLastPage() && scroller.Position() <= end)
            break;
        // The clamp keeps the last step from passing the end: with the end at -7,200, a step from
        // -7,180 lands there and not on -7,220.
        scroller.SetPosition(std::max(end, scroller.Position() - 40));
        frames.push_back(bench::Milliseconds([&] { engine.Frame(); }));
    }
    // Of 3,000 sorted times the one at index 2,969 is reported, with 30 at or above it.
    bench::Figure("shelf_frame_p99_ms", frames.empty() ? 0 : bench::Percentile(frames, 0.99));
    engine::Port<CurrentLanguage>::Disconnect(&english);
    return 0;
}
