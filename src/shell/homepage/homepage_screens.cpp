/*
 * Connects the homepage controller, the homepage's view and the search modal while the pages and
 * modals are being declared. The homepage's builder fills a shared view and hands its carousel to
 * the controller. The search declaration then takes that view, ties the modal's controller to the
 * homepage's search labels and makes the search bar open the modal. The homepage therefore has to
 * be declared first.
 */
#include "shell/homepage/homepage_screens.h"

#include "account/wallet/dormant.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "shell/homepage/homepage_manager.h"
#include "shell/homepage/homepage_view.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/search/search_view.h"
#include "shell/search/searchbar_modal.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <memory>

namespace quillmere
{
namespace
{
// The homepage's view, built when its page is declared, for the search modal declared after it.
std::shared_ptr<HomepageView> lastHomepage;
} // namespace

HomepageManager& AddHomepageController(engine::RectTransform& canvas)
{
    return AddDormant<HomepageManager>(canvas.Owner());
}

void DeclareHomepage(HomepageManager& manager, PageManager& pages, ShelfPosters& posters)
{
    auto built = std::make_shared<HomepageView>();
    // This is the same object the builder below writes to, so what it builds is also seen through
    // lastHomepage.
    lastHomepage = built;
    // A handle, because the builder may run when the controller is already gone; the carousel is
    // then left unassigned.
    engine::Handle<HomepageManager> controller(&manager);
    pages.Declare("homepage",
                  [built, controller, &posters](engine::RectTransform& view, Page& page)
                  {
                      *built = BuildHomepage(view, page, &posters);
                      if (auto* alive = controller.Get())
                          alive->posterCarousel = built->carousel;
                  });
}

void DeclareSearch(ModalManager& modals, ShelfPosters& posters)
{
    auto homepage = lastHomepage;
    // The view is handed over once: after this it is held by the lambdas that captured it, not by
    // the file.
    lastHomepage.reset();
    engine::Handle<SearchbarModal> search;
    modals.Declare("search",
                   [&search, &posters, homepage](engine::RectTransform& view, Modal& modal)
                   {
                       auto& controller = BuildSearchModal(view, modal, &posters);
                       search = &controller;
                       if (!homepage)
                           return;
                       controller.BookshelfSearchField = homepage->searchFieldText;
                       if (auto* placeholder = homepage->searchPlaceholder.Get())
                           controller.BookshelfPlaceholderI18NText = &placeholder->Owner();
                   });
    auto* bar = homepage ? homepage->searchBar.Get() : nullptr;
    if (!bar)
        return;
    auto* button = bar->GetComponentInChildren<engine::Button>(true);
    if (!button)
        return;
    // A binding holder already on the bar is reused, so its taps are kept in one place.
    auto* held = bar->GetComponent<widgets::TapBindings>();
    auto& bindings = held ? *held : bar->AddComponent<widgets::TapBindings>();
    bindings.Keep(button->OnClick.Subscribe(
        [search]
        {
            // A modal that is already showing is left in place; the search controller is still
            // told to open its bar.
            if (auto* modals = ModalManager::Instance(); modals && !modals->IsShowing())
                modals->Open("search");
            if (auto* controller = search.Get())
                controller->OpenSearchBar();
        }));
}

} // namespace quillmere
