/*
 * Parses each written document with the app's reflected types and turns the first refusal into a
 * `PackError`. The reader's messages travel from `Remember` to `Check` through `lastRefusal`.
 */
#include "app_readers.h"

#include "core/catalogue/index.h"
#include "core/config/config.h"
#include "core/config/item_catalogue.h"
#include "core/register_core_types.h"
#include "engine/reflect/json.h"
#include "engine/reflect/registry.h"
#include "pack_error.h"

namespace quillmere::pack
{
namespace
{
// The reader reports through a plain function; packing runs on one thread at a time.
thread_local std::string lastRefusal;

void Remember(std::string_view line)
{
    // Each line replaces the one before, so the error quotes the last message reported.
    lastRefusal = line;
}

const engine::Registry& CoreTypes()
{
    static engine::Registry types;
    // Initialising this static runs the registration once, after `types` has been built.
    static const bool registered = [] { return RegisterCoreTypes(types), true; }();
    (void)registered;
    return types;
}

template <class T>
void Check(const std::filesystem::path& source, const std::string& text, const char* name)
{
    // Keeps a message from an earlier document out of this one's error.
    lastRefusal.clear();
    if (!engine::Json::Read<T>(CoreTypes(), text, name, &Remember))
        throw PackError(source, "the app would not read what this gives: " + lastRefusal);
}
} // namespace

void CheckWithAppReaders(const std::filesystem::path& source, const std::string& config,
                         const std::string& index, const std::string& catalogue)
{
    Check<Config>(source, config, "config.json");
    Check<Index>(source, index, "data/index.json");
    Check<Catalogue>(source, catalogue, "data/catalogue.json");
}

} // namespace quillmere::pack
