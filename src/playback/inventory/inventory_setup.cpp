/*
 * Registers a processor that reads a segment's text as a raw entity tag and replaces it with the
 * item's label. Colour is added before the look-up, so an unknown tag keeps its text but is still
 * coloured.
 */
#include "playback/inventory/inventory_setup.h"

#include "core/logging/smart_debug.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "text/engine/rich_text_parser.h"

namespace quillmere
{

void InventorySetup::Run()
{
    RichTextParser::RegisterRichTextProcessor(
        "item",
        [](const FormattingTag& tag, TextSegment& segment)
        {
            const bool plain =
                tag.args && tag.args->contains("default") && tag.args->at("default") == "nohighlight";
            if (!plain)
                segment.AddTag("color", FormattingTag::Arguments{{"default", "#ff0000"}});
            // Fetched on each call and not captured, because Instance may return a different
            // manager later.
            InventoryManager& inventory = InventoryManager::Instance();
            if (InventoryItem* item = inventory.GetItemByTag(segment.text))
                segment.text = item->Label;
            else
                SmartDebug::LogError("[InventorySetup.Run] Can't find item with tag '" + segment.text + "'");
        });
}

} // namespace quillmere
