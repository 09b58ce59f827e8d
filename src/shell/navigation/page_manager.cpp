/*
 * Moves full-screen pages between an open position and one off-screen to the right, keeping a
 * stack of the pages left with their arguments. Open and Back run Begin first if needed, and end a
 * running slide before they change pages. current_ changes when a slide starts, while the old page
 * is fully closed only by the slide's completion callback. Arguments are stored before a page's
 * components are enabled, because its controller may read them in OnEnable.
 */
#include "shell/navigation/page_manager.h"

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/platform.h"
#include "platform/system_services.h"
#include "shell/navigation/back_key.h"
#include "shell/navigation/modal_manager.h"
#include "text/widgets/part.h"

namespace quillmere
{

PageManager& PageManager::Create(engine::RectTransform& canvas, PageManagerSettings settings)
{
    float width = 1080;
    // The nearest scaler at or above the canvas decides; 1080 is used when there is none.
    for (auto* at = &canvas.Owner(); at; at = at->Parent())
        if (auto* scaler = at->GetComponent<engine::CanvasScaler>())
        {
            width = scaler->ReferenceResolution().x;
            break;
        }
    auto& root = widgets::NewRect("Pages", canvas);
    auto& manager = root.Owner().AddComponent<PageManager>();
    manager.Configure(std::move(settings), width);
    return manager;
}

void PageManager::Configure(PageManagerSettings settings, float slideDistance)
{
    settings_ = std::move(settings);
    closedOffsetX_ = slideDistance;
}

Page& PageManager::Declare(std::string tag, const std::function<void(engine::RectTransform&, Page&)>& build,
                           PageOptions options)
{
    // Built inactive, so that a page's controller first wakes when the page opens.
    auto& view = widgets::NewRect(tag, static_cast<engine::RectTransform&>(Owner().GetTransform()));
    view.Owner().SetActive(false);
    Page& page = Add(std::move(tag), view, options);
    build(view, page);
    // build may already have opened this page, in which case its components must stay enabled.
    if (&page != current_)
        SetOpenLooks(page, false);
    view.Owner().SetActive(true);
    return page;
}

Page& PageManager::Add(std::string tag, engine::RectTransform& view, PageOptions options,
                       std::vector<engine::Handle<engine::Component>> sensitiveComponents)
{
    auto page = std::make_unique<Page>();
    page->Tag = std::move(tag);
    page->Object = view.Owner();
    page->Transform = view;
    page->Button = options.button;
    page->OnlineOnly = options.onlineOnly;
    page->SensitiveComponents = std::move(sensitiveComponents);
    pages_.push_back(std::move(page));
    Page& added = *pages_.back();
    // Before Begin the view is left alone, since Begin records and closes all pages. For later
    // pages this happens here, and the open position has to be saved before PlaceClosed overwrites
    // x.
    if (begun_)
    {
        openPositions_[&added] = view.AnchoredPosition();
        PlaceClosed(added);
        SetOpenLooks(added, false);
    }
    return added;
}

void PageManager::Start()
{
    Begin();
}

// Runs once, from Start or from an earlier Open or Back. With default settings, an animated
// Open("content") before Start opens homepage first, then slides content over it with homepage on
// the stack.
void PageManager::Begin()
{
    if (begun_)
        return;
    // Set before the Open below, which calls Begin again and would otherwise recurse without end.
    begun_ = true;
    for (auto& page : pages_)
        if (auto* rect = page->Transform.Get())
            openPositions_[page.get()] = rect->AnchoredPosition();
    for (auto& page : pages_)
    {
        PlaceClosed(*page);
        SetOpenLooks(*page, false);
    }
    Open(settings_.initialPage, false, {});
}

const Page* PageManager::Find(const std::string& tag) const
{
    for (const auto& page : pages_)
        if (page->Tag == tag)
            return page.get();
    return nullptr;
}

Page* PageManager::FindPage(const std::string& tag)
{
    return const_cast<Page*>(Find(tag));
}

std::vector<const Page*> PageManager::Stack() const
{
    std::vector<const Page*> pages;
    pages.reserve(stack_.size());
    for (const auto& entry : stack_)
        pages.push_back(entry.page);
    return pages;
}

bool PageManager::Open(const std::string& tag, bool animate, Arguments arguments)
{
    Begin();
    Page* page = FindPage(tag);
    if (!page)
    {
        SmartDebug::LogError("[PageManager.Open] No page has the tag '" + tag + "'.");
        return false;
    }
    if (current_ && current_->Tag == tag)
        return true;
    return Open(*page, animate, std::move(arguments));
}

bool PageManager::Open(Page& page, bool animate, Arguments arguments)
{
    if (InternetConnection::IsOfflineMode() && page.OnlineOnly)
    {
        InternetConnection::ShowPopup();
        SmartDebug::Log("Tried to open online-only page (" + page.Tag + ") when in offline mode.");
        return false;
    }
    // One slide at a time: the one still running ends (and closes the page it leaves) first.
    FinishSlide();
    Analytics::SetCurrentScreen("homepage_" + page.Tag);
    // left now holds the arguments of the page being left, which go onto the stack with it. This
    // comes after the offline check, so a refused open does not touch arguments_.
    Arguments left = std::exchange(arguments_, std::move(arguments));
    if (animate)
    {
        // An animated open of the main page or of the page on top of the stack counts as going
        // back. With homepage and content stacked under a third page, opening content slides the
        // third page away and leaves just homepage stacked.
        if (page.Tag == settings_.mainPageTag || (!stack_.empty() && stack_.back().page->Tag == page.Tag))
            ReturnToPreviousPage(page);
        else
        {
            if (current_)
                Push(*current_, std::move(left));
            OpenNewPage(page);
        }
    }
    else
    {
        if (auto* object = page.Object.Get())
            object->SetAsLastSibling();
        if (current_)
        {
            Push(*current_, std::move(left));
            Close(*current_);
        }
        current_ = &page;
        PlaceOpen(page);
    }
    SetOpenLooks(page, true);
    return true;
}

void PageManager::OpenNewPage(Page& page)
{
    if (auto* object = page.Object.Get())
        object->SetAsLastSibling();
    Page* old = current_;
    if (old)
        if (auto* button = old->Button.Get())
        {
            // The old page's button is switched off for the length of the slide, and Close turns
            // it on again. Its sensitive components stay enabled until then too.
            button->SetInteractable(true);
            button->SetEnabled(false);
        }
    current_ = &page;
    slide_ = Slide(page, openPositions_[&page].x);
    slide_.OnComplete(
        [this, old]
        {
            if (old && old != current_)
                Close(*old);
        });
}

void PageManager::ReturnToPreviousPage(Page& page)
{
    // The returning page is put in place at once, beneath the page that slides off. It is raised
    // to the top only when the slide completes, as raising it now would cover the moving page.
    PlaceOpen(page);
    for (auto& component : page.SensitiveComponents)
        if (auto* alive = component.Get())
            alive->SetEnabled(true);
    Page* old = current_;
    current_ = &page;
    if (old && old != &page)
    {
        for (auto& component : old->SensitiveComponents)
            if (auto* alive = component.Get())
                alive->SetEnabled(false);
        if (auto* button = old->Button.Get())
        {
            button->SetInteractable(true);
            button->SetEnabled(false);
        }
        slide_ = Slide(*old, closedOffsetX_);
        engine::Handle<engine::GameObject> opened = page.Object;
        slide_.OnComplete(
            [this, old, opened]
            {
                if (old != current_)
                    Close(*old);
                if (auto* object = opened.Get())
                    object->SetAsLastSibling();
            });
    }
    // Pops up to and including the page returned to: with homepage, content and a third page
    // stacked, returning to homepage empties the stack. A page that is not on the stack empties it
    // as well.
    while (!stack_.empty())
    {
        bool found = stack_.back().page->Tag == page.Tag;
        stack_.pop_back();
        if (found)
            break;
    }
}

// Leaves the view active and merely moves it off-screen. Closed is raised last, when the
// components are already disabled.
void PageManager::Close(Page& page)
{
    if (auto* button = page.Button.Get())
    {
        button->SetInteractable(true);
        button->SetEnabled(true);
    }
    PlaceClosed(page);
    for (auto& component : page.SensitiveComponents)
        if (auto* alive = component.Get())
            alive->SetEnabled(false);
    page.Closed.Raise();
}

void PageManager::Back()
{
    Begin();
    FinishSlide();
    if (!stack_.empty())
    {
        // Copied, because ReturnToPreviousPage pops this entry. The page's own arguments are
        // restored before its components are enabled.
        StackEntry entry = stack_.back();
        arguments_ = std::move(entry.arguments);
        ReturnToPreviousPage(*entry.page);
    }
    else if (current_ && current_->Tag == settings_.mainPageTag)
        Platform::System().MoveToBackground();
    else
        Open(settings_.mainPageTag, false, {});
}

void PageManager::Update()
{
    auto* modals = ModalManager::Instance();
    bool modalInTheWay = modals && (modals->IsShowing() || modals->IsJustHidden());
    if (!modalInTheWay && BackKeyReleased())
        Back();
}

void PageManager::Push(Page& page, Arguments arguments)
{
    stack_.push_back({&page, std::move(arguments)});
}

// Completing the tween runs its callback, which closes the page being left, so callers do this
// before they change current_.
void PageManager::FinishSlide()
{
    if (slide_.IsActive())
        slide_.Complete();
    slide_ = {};
}

void PageManager::PlaceOpen(Page& page)
{
    if (auto* rect = page.Transform.Get())
        rect->SetAnchoredPosition(openPositions_[&page]);
}

void PageManager::PlaceClosed(Page& page)
{
    if (auto* rect = page.Transform.Get())
        rect->SetAnchoredPosition({closedOffsetX_, rect->AnchoredPosition().y});
}

void PageManager::SetOpenLooks(Page& page, bool open)
{
    for (auto& component : page.SensitiveComponents)
        if (auto* alive = component.Get())
            alive->SetEnabled(open);
    if (open)
        if (auto* button = page.Button.Get())
            button->SetInteractable(false);
}

engine::Tween PageManager::Slide(Page& page, float toX)
{
    // The callbacks hold a handle, so a view destroyed during the slide is left alone. With an
    // open x of 0 and a width of 1080, opening runs x from 1080 to 0 and returning runs the old
    // page from 0 to 1080, with y fixed.
    engine::Handle<engine::RectTransform> rect = page.Transform;
    if (!rect)
        return {};
    glm::vec2 to{toX, rect->AnchoredPosition().y};
    return engine::Tweens::To<glm::vec2>(
        engine::Handle<engine::Object>(rect.Get()),
        [rect] { return rect ? rect->AnchoredPosition() : glm::vec2{}; },
        [rect](glm::vec2 value)
        {
            if (rect)
                rect->SetAnchoredPosition(value);
        },
        to, settings_.animationDuration);
}

} // namespace quillmere
