#pragma once

#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "shell/navigation/arguments.h"
#include "shell/navigation/page.h"

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct PageManagerSettings
{
    // Opened, without animation, when the manager starts.
    std::string initialPage = "homepage";
    // The root page: opening it animated returns to it, and the back key on it leaves the app.
    std::string mainPageTag = "homepage";
    float animationDuration = 0.5f;
};

struct PageOptions
{
    bool onlineOnly = false;
    // A navigation button that belongs to the page (a tab, say).
    engine::Button* button = nullptr;
};

// The main scene's full-screen pages, one at a time, addressed by tag. A page opens sliding in from the
// right over the current one, or at once; it closes off-screen to the right. A back stack remembers the
// pages left, each with the arguments it was opened with; the back key goes back, opens the main page, or
// sends the app to the background from it. Online-only pages are refused offline. Analytics screens are
// "homepage_" + tag.
//
//     auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
//     pages.Declare("content", [](engine::RectTransform& view, Page& page) {
//         auto& controller = view.Owner().AddComponent<ContentPage>(); // reads Arguments in OnEnable
//         page.SensitiveComponents.push_back(controller);
//         ... build the page inside `view` ...
//     });
//     PageManager::Instance()->Open("content", true, {story});
//
// Declare every page before the manager's first frame; the initial page opens then.
class PageManager : public engine::Singleton<PageManager>
{
public:
    // A manager whose pages fill `canvas`; the slide distance is the canvas scaler's reference width.
    static PageManager& Create(engine::RectTransform& canvas, PageManagerSettings settings = {});

    // A full-screen page under the manager that `build` fills.
    Page& Declare(std::string tag, const std::function<void(engine::RectTransform&, Page&)>& build,
                  PageOptions options = {});
    // A page view built elsewhere.
    Page& Add(std::string tag, engine::RectTransform& view, PageOptions options = {},
              std::vector<engine::Handle<engine::Component>> sensitiveComponents = {});

    // With the slide and no arguments (what buttons bind to).
    bool Open(const std::string& tag) { return Open(tag, true, {}); }
    // Nothing when the current page has the tag. False when no page has it (an error line) or an online-only
    // page is refused offline.
    bool Open(const std::string& tag, bool animate, Arguments arguments);
    void Back();

    const Page* CurrentPage() const { return current_; }
    const Arguments& GetArguments() const { return arguments_; }
    const Page* Find(const std::string& tag) const;
    // The pages to return to, the next one last.
    std::vector<const Page*> Stack() const;
    bool IsSliding() const { return slide_.IsActive(); }
    const PageManagerSettings& GetSettings() const { return settings_; }

    void Configure(PageManagerSettings settings, float slideDistance);
    void Start() override;
    void Update() override;

private:
    struct StackEntry
    {
        Page* page;
        Arguments arguments;
    };

    void Begin();
    bool Open(Page& page, bool animate, Arguments arguments);
    void OpenNewPage(Page& page);
    void ReturnToPreviousPage(Page& page);
    void Close(Page& page);
    void Push(Page& page, Arguments arguments);
    void FinishSlide();
    void PlaceOpen(Page& page);
    void PlaceClosed(Page& page);
    void SetOpenLooks(Page& page, bool open);
    engine::Tween Slide(Page& page, float toX);
    Page* FindPage(const std::string& tag);

    PageManagerSettings settings_;
    float closedOffsetX_ = 1080;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<const Page*, glm::vec2> openPositions_;
    std::vector<StackEntry> stack_;
    Page* current_ = nullptr;
    // The arguments the current page was opened with; the last open's arguments.
    Arguments arguments_;
    engine::Tween slide_;
    bool begun_ = false;
};

} // namespace quillmere
