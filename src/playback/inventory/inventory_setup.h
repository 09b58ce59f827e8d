#pragma once

namespace quillmere
{

// The story text tag "item": {item}lamp{/item} writes the label of the item tagged lamp in red, and
// {item=nohighlight}lamp{/item} writes it uncoloured. Run once when the app loads.
struct InventorySetup
{
    static void Run();
};

} // namespace quillmere
