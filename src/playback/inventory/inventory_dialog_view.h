#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

class InventoryDialog;

// The inventory panel under `parent`, filling it: a round button at the lower right that opens it, and a
// card above the say dialog's place with the item slots, a close button and, for more than four items,
// buttons to the other pages. Both start hidden.
InventoryDialog& CreateInventoryDialog(engine::GameObject& parent);

} // namespace quillmere
