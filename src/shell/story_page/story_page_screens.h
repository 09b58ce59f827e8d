#pragma once

namespace quillmere
{

class PageManager;
class ModalManager;

// Declares the story page ("content") and its modals ("restart", "share-story") on the main scene's managers.
void DeclareStoryPage(PageManager& pages, ModalManager& modals);

} // namespace quillmere
