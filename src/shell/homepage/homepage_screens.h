#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class ModalManager;
class PageManager;
class ShelfPosters;

class HomepageManager;

// The homepage controller on the main canvas, switched off without ever having been enabled: the scene
// switch enables it. Before the page manager is made on the canvas.
HomepageManager& AddHomepageController(engine::RectTransform& canvas);
// Declares the homepage page, driven by `controller`.
void DeclareHomepage(HomepageManager& controller, PageManager& pages, ShelfPosters& posters);
// Declares the search modal and ties it to the homepage's search bar; after DeclareHomepage.
void DeclareSearch(ModalManager& modals, ShelfPosters& posters);

} // namespace quillmere
