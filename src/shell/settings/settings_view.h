#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct Modal;

// Builds the modal "settings" inside the modal framework's `view`, with its controller.
void BuildSettingsModal(engine::RectTransform& view, Modal& modal);

} // namespace quillmere
