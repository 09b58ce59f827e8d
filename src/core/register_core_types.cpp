/*
 * Enters the core records and enumerations in the engine's type registry, each under a dotted text
 * name. It keeps no state of its own; what it adds lives in the registry passed in.
 */
#include "core/register_core_types.h"

#include "core/catalogue/episode_assets.h"
#include "core/catalogue/index.h"
#include "core/config/config.h"
#include "core/config/item_catalogue.h"
#include "core/settings/settings_values.h"
#include "engine/reflect/registry.h"

namespace quillmere
{

void RegisterCoreTypes(engine::Registry& types)
{
    // The registered name is a plain string, independent of the C++ name: renaming the type in
    // code leaves it as it is, while editing the string changes what the registry knows the type
    // by.
    types.Register<CacheableUri>("Quillmere.Player.Data.CacheableUri");
    // An enumeration also lists its values, each text paired with its enumerator. A new enumerator
    // gets no name in the registry until it has a pair here.
    types.Enum<QuickStartMode>("Quillmere.Player.Data.QuickStartMode",
                               {{"Bookshelf", QuickStartMode::Bookshelf},
                                {"ForcePlay", QuickStartMode::ForcePlay},
                                {"Quickstart", QuickStartMode::Quickstart}});
    types.Register<QuickStartGenre>("Quillmere.Player.Data.QuickStartGenre");
    types.Register<QuickStartInfo>("Quillmere.Player.Data.QuickStartInfo");
    types.Register<GroupFilter>("Quillmere.Player.Data.GroupFilter");
    types.Register<FilteredQuickStartInfo>("Quillmere.Player.Data.FilteredQuickStartInfo");
    types.Register<TexturePlatforms>("Quillmere.Player.Data.TexturePlatforms");
    types.Enum<PosterType>("Quillmere.Player.Data.PosterType",
                           {{"Image", PosterType::Image}, {"Story", PosterType::Story}});
    types.Register<LoadingScreenPoster>("Quillmere.Player.Data.LoadingScreenPoster");
    types.Register<Config>("Quillmere.Player.Data.Config");

    types.Register<CatalogueBundle>("Quillmere.Player.Data.CatalogueBundle");
    types.Register<CatalogueItem>("Quillmere.Player.Data.CatalogueItem");
    types.Register<Catalogue>("Quillmere.Player.Data.Catalogue");

    types.Register<StoryPosters>("Quillmere.Player.Data.StoryPosters");
    types.Register<GameCurrency>("Quillmere.Player.Data.GameCurrency");
    // None is listed like the other modes, so that it too has a name.
    types.Enum<AdMode>(
        "Quillmere.Player.Data.AdMode",
        {{"None", AdMode::None}, {"Banner", AdMode::Banner}, {"Interstitial", AdMode::Interstitial}});
    types.Register<BundleInfo>("Quillmere.Player.Data.BundleInfo");
    types.Register<Files>("Quillmere.Player.Data.Files");
    types.Register<Episode>("Quillmere.Player.Data.Episode");
    types.Register<Story>("Quillmere.Player.Data.Story");
    types.Register<Category>("Quillmere.Player.Data.Category");
    types.Register<Index>("Quillmere.Player.Data.Index");
    types.Register<EpisodeGameplayInfo>("Quillmere.Player.Data.EpisodeGameplayInfo");
    types.Register<ChunkInfo>("Quillmere.Player.Data.ChunkInfo");

    // This name has no "Data" segment, unlike the others above. The record is the one that
    // Settings::Apply takes.
    types.Register<SettingsValues>("Quillmere.Player.SettingsValues");
}

} // namespace quillmere
