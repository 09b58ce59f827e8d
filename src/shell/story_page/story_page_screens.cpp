/*
 * Registers a builder for the story page and for each of its two modals under their tags. A
 * builder gets the view, adds the controlling component to the view's owner and passes both to the
 * function that fills in the widgets, so the controller exists before any button is wired to it.
 */
#include "shell/story_page/story_page_screens.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/content_page_view.h"
#include "shell/story_page/restart_story_popup.h"
#include "shell/story_page/share_story_popup.h"

namespace quillmere
{

void DeclareStoryPage(PageManager& pages, ModalManager& modals)
{
    pages.Declare(StoryPageTag,
                  [](engine::RectTransform& view, Page& page)
                  {
                      auto& controller = view.Owner().AddComponent<ContentPage>();
                      page.SensitiveComponents.emplace_back(&controller);
                      BuildContentPage(view, controller);
                      // The close listener holds a handle instead of a reference, because it can
                      // be tested: once the controller is gone, the callback does nothing.
                      engine::Handle<ContentPage> handle(&controller);
                      // The controller is given the subscription to keep, since the one returned
                      // here would otherwise end with this lambda.
                      controller.KeepClosedSubscription(page.Closed.Subscribe(
                          [handle]
                          {
                              if (handle)
                                  handle->OnClosed();
                          }));
                  },
                  {.onlineOnly = false});
    modals.Declare(RestartModalTag, [](engine::RectTransform& view, Modal&)
                   { BuildRestartPopup(view, view.Owner().AddComponent<RestartStoryPopup>()); });
    modals.Declare(ShareModalTag, [](engine::RectTransform& view, Modal&)
                   { BuildSharePopup(view, view.Owner().AddComponent<ShareStoryPopup>()); });
}

} // namespace quillmere
