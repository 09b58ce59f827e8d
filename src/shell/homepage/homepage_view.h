#pragma once

#include "engine/base/object.h"

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

namespace quillmere
{

class Bookshelf;
class HomepageHeader;
class I18NText;
class OfflineModePanel;
class PosterCarousel;
class ShelfPosters;
struct Page;

// What the homepage page's view holds, for the controllers that drive it.
struct HomepageView
{
    engine::Handle<Bookshelf> bookshelf;
    engine::Handle<PosterCarousel> carousel;
    engine::Handle<HomepageHeader> header;
    engine::Handle<OfflineModePanel> offlinePanel;
    // The homepage's search field: a button that opens the search modal, mirroring what is typed there.
    engine::Handle<engine::GameObject> searchBar;
    engine::Handle<I18NText> searchFieldText;
    engine::Handle<I18NText> searchPlaceholder;
};

// The homepage page inside the page framework's `view`: the balance bar, the offline header, and one
// scrolling list of the search field, the banner carousel and the shelf, over the tab bar (homepage,
// leaderboard, referrals, settings).
HomepageView BuildHomepage(engine::RectTransform& view, Page& page, ShelfPosters* posters);

} // namespace quillmere
