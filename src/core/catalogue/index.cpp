/*
 * Decides which stories and episodes the player may be shown. A story counts as valid when its
 * first episode does, and an episode passes when it is offered in the current language and its
 * Android bundles ask for no higher Vesk version than the player supports. The story list and the
 * latest playable position both rest on that one episode check, which reads the language port anew
 * each time, so answers can change with the language.
 */
#include "core/catalogue/index.h"

#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere
{

namespace
{
std::string FirstTitleEntry(const Episode& episode)
{
    if (episode.Title.Empty())
        return "[]";
    const auto& [tag, text] = episode.Title.At(0);
    return "[" + tag + ", " + text + "]";
}
} // namespace

// The pointers lead into Stories, so they hold only while this Index lives and its Stories vector
// is not changed.
std::vector<const Story*> Index::GetValidStories() const
{
    std::vector<const Story*> valid;
    for (const auto& story : Stories)
        if (IsValidStory(&story))
            valid.push_back(&story);
    return valid;
}

bool Index::IsValidStory(const Story* story)
{
    return story && !story->Episodes.empty() && IsValidEpisode(&story->Episodes.front());
}

bool Index::IsValidEpisode(const Episode* episode)
{
    auto* language = engine::Port<CurrentLanguage>::Get();
    if (!episode || !language || episode->Languages.empty())
        return false;
    const std::string tag = language->LanguageTag();
    if (tag.empty() ||
        std::find(episode->Languages.begin(), episode->Languages.end(), tag) == episode->Languages.end())
        return false;
    // Without an Android record or a minimum version there is nothing to compare, so the episode
    // passes.
    const BundleInfo* info = episode->Info.Find("android");
    if (!info || !info->MinimumVeskVersion)
        return true;
    try
    {
        if (Settings::MatchesMinimumVersion(*info->MinimumVeskVersion))
            return true;
    }
    catch (const std::invalid_argument&)
    {
        // A malformed version makes this episode invalid and ends nothing else.
        SmartDebug::LogError("[Index.IsValidEpisode] Episode with ID '" + episode->ToString() +
                             "' has a malformed minimum Vesk version '" + *info->MinimumVeskVersion + "'");
        return false;
    }
    SmartDebug::LogError(
        "[Index.IsValidEpisode] Episode with ID '" + episode->ToString() + "' (" + FirstTitleEntry(*episode) +
        ") is not valid. This episode's bundles require a player capable of supporting Vesk " +
        *info->MinimumVeskVersion + " features, but this player only supports Vesk " +
        Settings::CompatibleVeskVersion);
    return false;
}

// Stops at the first invalid episode, even if later ones are valid: valid, valid, invalid, valid
// gives 1. A null or empty story gives -1.
int Index::LatestValidEpisodeIndex(const Story* story)
{
    if (!story)
        return -1;
    for (std::size_t i = 0; i < story->Episodes.size(); ++i)
        if (!IsValidEpisode(&story->Episodes[i]))
            return int(i) - 1;
    return int(story->Episodes.size()) - 1;
}

void Index::Describe(engine::Type<Index>& type)
{
    type.Member("RootUri", &Index::RootUri)
        .Member("Categories", &Index::Categories)
        .Member("Stories", &Index::Stories);
}

} // namespace quillmere
