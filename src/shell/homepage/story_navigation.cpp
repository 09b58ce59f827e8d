/*
 * Opens a story's page through the page manager and passes on whether the manager opened it.
 */
#include "shell/homepage/story_navigation.h"

#include "core/catalogue/story.h"
#include "shell/navigation/page_manager.h"

namespace quillmere
{

bool OpenStoryPage(const Story& story, bool animate)
{
    auto* pages = PageManager::Instance();
    return pages && pages->Open("content", animate, {story});
}

} // namespace quillmere
