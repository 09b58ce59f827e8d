/*
 * Compares kept writes with the backend's data in two passes. The first goes through the story
 * documents, erases each kept one that is not further on, and notes the verdict under the story's
 * id. The second merges the overall maps and uses those verdicts where the two sides name
 * different episodes, so it has to come after the first. Only the kept data is changed; the
 * backend's is read.
 */
#include "account/progress/stale_progress.h"

#include "account/progress/player_progress.h"
#include "core/logging/smart_debug.h"
#include "playback/progress/progress_json.h"

#include <map>
#include <optional>

namespace quillmere
{
namespace
{
// Must match what PlayerProgress::StoryKey puts before the id. The overall map's key,
// "stories-progress", does not begin with it, so the first pass leaves that entry alone.
constexpr std::string_view StoryPrefix = "story.";

std::set<std::string> FinishedIn(const StoryProgress& progress)
{
    std::set<std::string> finished;
    for (const auto& [episode, record] : progress.EpisodeProgress)
        if (record.IsFinished)
            finished.insert(episode);
    return finished;
}

// Whether the kept document stands further on than the backend's.
bool KeptIsFurther(StoryProgress& kept, StoryProgress& held, const std::set<std::string>& finished)
{
    const std::string keptEpisode = kept.CurrentEpisodeId.value_or("");
    const std::string heldEpisode = held.CurrentEpisodeId.value_or("");
    if (keptEpisode == heldEpisode)
    {
        const auto* keptRecord = kept.Find(keptEpisode);
        const auto* heldRecord = held.Find(heldEpisode);
        // With a record missing on either side, the kept document wins only if it is the one that
        // has a record.
        if (!keptRecord || !heldRecord)
            return keptRecord != nullptr;
        if (keptRecord->IsFinished != heldRecord->IsFinished)
            return keptRecord->IsFinished;
        // Strictly greater, so equal percentages leave the backend's copy in place.
        return keptRecord->EpisodeProgressPercentage > heldRecord->EpisodeProgressPercentage;
    }
    // Episodes are played in turn: a reader on an unfinished episode is past every finished one.
    const bool keptDone = finished.contains(keptEpisode);
    // If e1 is finished and e2 is not, a kept document on e1 loses to a backend document on e2,
    // and wins with the places swapped.
    const bool heldDone = finished.contains(heldEpisode);
    if (keptDone != heldDone)
        return heldDone;
    // Reached when both current episodes are finished or neither is; an equal count again favours
    // the backend.
    return FinishedIn(kept).size() > FinishedIn(held).size();
}

std::optional<StoryProgress> Read(const UserData& data, const std::string& key, std::string_view source)
{
    auto found = data.find(key);
    if (found == data.end())
        return std::nullopt;
    return ProgressJson::Read(found->second, source);
}
} // namespace

void StaleProgress::Check(UserData& kept, const UserData& held, const std::set<std::string>& finished)
{
    // Story id to whether the kept document won, for each story both sides hold a document of.
    std::map<std::string, bool> keptWon;
    // The loop header does not advance: erase returns the next entry, and every path that keeps an
    // entry must step on by itself.
    for (auto entry = kept.begin(); entry != kept.end();)
    {
        const std::string& key = entry->first;
        if (!key.starts_with(StoryPrefix) || !held.contains(key))
        {
            ++entry;
            continue;
        }
        auto keptDocument = Read(kept, key, "the kept " + key);
        auto heldDocument = Read(held, key, "the backend's " + key);
        // A backend document that cannot be read gives nothing to compare with, so the kept write
        // stays and no verdict is noted.
        if (!heldDocument)
        {
            ++entry;
            continue;
        }
        // Finished episodes from all three sources are joined, so one finished on a single side
        // counts for both documents.
        std::set<std::string> done = finished;
        done.merge(FinishedIn(*heldDocument));
        if (keptDocument)
            done.merge(FinishedIn(*keptDocument));
        // A kept document that cannot be read counts as not further and is dropped.
        const bool further = keptDocument && KeptIsFurther(*keptDocument, *heldDocument, done);
        keptWon[key.substr(StoryPrefix.size())] = further;
        if (further)
        {
            ++entry;
            continue;
        }
        // Logged before the erase, because key refers into the entry that goes away.
        SmartDebug::Log("[PlayerProgress] The backend's '" + key + "' is further on than the one kept.");
        entry = kept.erase(entry);
    }

    auto overall = kept.find(PlayerProgress::OverallStoryProgressKey);
    auto heldOverall = held.find(PlayerProgress::OverallStoryProgressKey);
    if (overall == kept.end() || heldOverall == held.end())
        return;
    auto keptMap = PlayerProgress::ReadOverall(overall->second);
    auto merged = PlayerProgress::ReadOverall(heldOverall->second);
    // An unreadable kept map is dropped; if only the backend's is unreadable, the kept one stays
    // as it is.
    if (!keptMap || !merged)
    {
        if (!keptMap)
            kept.erase(overall);
        return;
    }
    bool changed = false;
    for (auto& [story, entry] : *keptMap)
    {
        auto there = merged->find(story);
        // A story the backend's map lacks is taken over as it stands.
        bool take = there == merged->end();
        if (!take && there->second.CurrentEpisodeId == entry.CurrentEpisodeId)
        {
            take = entry.LastPlayed > there->second.LastPlayed;
        }
        else if (!take)
        {
            // For different episodes the documents' verdict decides. Without one, the kept entry
            // is taken only if the backend's episode is finished and the kept one is not.
            if (auto won = keptWon.find(story); won != keptWon.end())
                take = won->second;
            else
                take = finished.contains(there->second.CurrentEpisodeId) &&
                       !finished.contains(entry.CurrentEpisodeId);
        }
        if (take)
        {
            (*merged)[story] = entry;
            changed = true;
        }
    }
    // With nothing taken over, the write would only repeat the backend's map, so it is dropped.
    if (changed)
        overall->second = PlayerProgress::WriteOverall(*merged);
    else
        kept.erase(overall);
}

} // namespace quillmere
