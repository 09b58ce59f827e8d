/*
 * Adds an asset type enum with its two spellings, then the font style and language records, to the
 * registry the caller passes in.
 */
#include "text/register_text_types.h"

#include "engine/reflect/registry.h"
#include "text/language/language.h"

namespace quillmere
{

void RegisterTextTypes(engine::Registry& types)
{
    types.Enum<AssetType>("Quillmere.Text.AssetType",
                          {{"Resource", AssetType::Resource}, {"Remote", AssetType::Remote}});
    types.Register<LanguageFontStyle>("Quillmere.Text.FontStyle");
    types.Register<Language>("Quillmere.Text.Language");
}

} // namespace quillmere
