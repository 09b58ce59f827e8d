#pragma once

namespace quillmere
{

class PageManager;
class ModalManager;

// Declares the story page ("content") and its restart modal ("restart") on the main scene's managers.
void DeclareStoryPage(PageManager& pages, ModalManager& modals);

} // namespace quillmere
