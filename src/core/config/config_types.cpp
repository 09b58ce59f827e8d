/*
 * Registers the members of the configuration records with the reflection layer, which fills them
 * from the JSON document. Each Describe pairs a text name with a member pointer; a json option
 * gives the key where it differs from the name. Nested records such as CacheableUri and
 * QuickStartInfo are described once and used by the records that hold them. A new member needs its
 * own entry here to take part in reading.
 */
#include "core/config/config.h"
#include "engine/reflect/type.h"

namespace quillmere
{

// Compression is an optional because absent and empty differ: absent means plain text, while an
// empty text counts as an unrecognised format in GetCompressedFileUri.
void CacheableUri::Describe(engine::Type<CacheableUri>& type)
{
    type.Member("Uri", &CacheableUri::Uri)
        .Member("Hash", &CacheableUri::Hash)
        .Member("InvalidateCache", &CacheableUri::InvalidateCache)
        .Member("Compression", &CacheableUri::Compression);
}

void QuickStartGenre::Describe(engine::Type<QuickStartGenre>& type)
{
    type.Member("GenreId", &QuickStartGenre::GenreId).Member("StoryId", &QuickStartGenre::StoryId);
}

void QuickStartInfo::Describe(engine::Type<QuickStartInfo>& type)
{
    type.Member("Mode", &QuickStartInfo::Mode)
        .Member("ForcePlayStoryId", &QuickStartInfo::ForcePlayStoryId)
        .Member("Genres", &QuickStartInfo::Genres)
        .Member("AllowAllStories", &QuickStartInfo::AllowAllStories);
}

void GroupFilter::Describe(engine::Type<GroupFilter>& type)
{
    type.Member("Male", &GroupFilter::Male)
        .Member("Female", &GroupFilter::Female)
        .Member("MinimumAge", &GroupFilter::MinimumAge)
        .Member("MaximumAge", &GroupFilter::MaximumAge);
}

// Base brings in the inherited quick-start members, so a group is read as a full QuickStartInfo
// plus its Filter.
void FilteredQuickStartInfo::Describe(engine::Type<FilteredQuickStartInfo>& type)
{
    type.Base<QuickStartInfo>().Member("Filter", &FilteredQuickStartInfo::Filter);
}

void TexturePlatforms::Describe(engine::Type<TexturePlatforms>& type)
{
    type.Member("Android", &TexturePlatforms::Android).Member("iOS", &TexturePlatforms::iOS);
}

void LoadingScreenPoster::Describe(engine::Type<LoadingScreenPoster>& type)
{
    type.Member("Type", &LoadingScreenPoster::Type)
        .Member("StoryId", &LoadingScreenPoster::StoryId)
        .Member("Image", &LoadingScreenPoster::Image);
}

// The quickStart_ member is left out because QuickStart derives it from other members and the
// player's data. The two build limits come from Android keys, and like AutoplayInterval they start
// at -1 before reading.
void Config::Describe(engine::Type<Config>& type)
{
    type.Member("RootUri", &Config::RootUri)
        .Member("Textures", &Config::Textures)
        .Member("Index", &Config::Index)
        .Member("UiLanguage", &Config::UiLanguage)
        .Member("DefaultLanguage", &Config::DefaultLanguage)
        .Member("LinkUris", &Config::LinkUris)
        .Member("AutoplayInterval", &Config::AutoplayInterval)
        .Member("Ads", &Config::Ads)
        .Member("Catalogue", &Config::Catalogue)
        .Member("LoadingScreenPoster", &Config::LoadingScreenPoster)
        .Member("PfScriptRevision", &Config::PfScriptRevision)
        .Member("DefaultQuickStart", &Config::DefaultQuickStart, {.json = "QuickStartDefault"})
        .Member("QuickStartFilterGroups", &Config::QuickStartFilterGroups)
        .Member("ContentExpiryAge", &Config::ContentExpiryAge)
        .Member("Languages", &Config::Languages, {.json = "Language"})
        .Member("OnboardingAudioEnabled", &Config::OnboardingAudioEnabled)
        .Member("MinBuildNumber", &Config::MinBuildNumber, {.json = "MinAndroidBuildNumber"})
        .Member("MinOptionalBuildNumber", &Config::MinOptionalBuildNumber,
                {.json = "MinAndroidOptionalBuildNumber"});
}

} // namespace quillmere
