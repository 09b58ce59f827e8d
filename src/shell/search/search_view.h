#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class SearchbarModal;
class ShelfPosters;
struct Modal;

// The search modal inside the modal framework's full-screen `view`: a bar with the close button and the
// text field, and the results list under it. Answers its controller (a sensitive component of the modal).
SearchbarModal& BuildSearchModal(engine::RectTransform& view, Modal& modal, ShelfPosters* posters);

} // namespace quillmere
