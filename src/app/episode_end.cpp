/*
 * Adapts the content and account services to the two interfaces through which playback asks for
 * them. The adapters hold no state: each call looks up the current service instance and, when
 * there is none, gives a fallback answer or does nothing. ConnectEpisodeEnd hands both adapters to
 * their ports.
 */
#include "app/episode_end.h"

#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "account/referral/referral.h"
#include "content/cache/cache.h"
#include "content/episode/content_api.h"
#include "engine/base/port.h"
#include "playback/ports/content_store.h"
#include "playback/ports/player_episodes.h"

namespace quillmere
{

namespace
{
// What the end of an episode asks of the content folder: the cache and the unlock of the next episode.
class ContentStoreService final : public ContentStore
{
public:
    void DeleteItems(const std::string& keyFilter) override
    {
        if (auto* cache = Cache::Instance())
            cache->DeleteItems(keyFilter);
    }
    // Story and episode are held by reference across the wait, so both must outlive the routine.
    // Without a content service, `failed` is called at once, so that a caller waiting for an
    // outcome still gets one.
    engine::Routine PurchaseContent(const Story& story, const Episode& episode, bool sponsored,
                                    std::function<void()> unlocked, std::function<void()> failed) override
    {
        if (auto* content = ContentApi::Instance())
            co_await content->PurchaseContent(story, episode, sponsored, std::move(unlocked),
                                              std::move(failed));
        else if (failed)
            failed();
    }
};

// What the end of an episode asks of the reader's account.
class PlayerEpisodesService final : public PlayerEpisodes
{
public:
    bool CanAccessEpisode(const Story& story, const Episode& episode) const override
    {
        auto* player = PlayerInfo::Instance();
        // With no player to ask, only free episodes are open.
        return player ? player->CanAccessEpisode(story, episode) : episode.IsFree;
    }
    bool OwnsEpisode(const Story& story, const Episode& episode) const override
    {
        auto* player = PlayerInfo::Instance();
        return player && player->OwnsEpisode(story, episode);
    }
    bool IsFinishedEpisode(const Story&, const Episode& episode) const override
    {
        // The cast gives null both for missing progress and for progress of another type; either
        // way the episode counts as unfinished.
        auto* progress = dynamic_cast<PlayerProgress*>(PlayerInfo::PlayerProgress());
        return progress && progress->IsFinishedEpisode(episode);
    }
    void RefreshStatistics() override
    {
        // The routine runs on the player and is not awaited, so this returns before the statistics
        // have arrived.
        if (auto* player = PlayerInfo::Instance())
            player->StartRoutine(player->GetPlayerStatistics());
    }
    void ShareStory(const Story& story) override
    {
        if (auto* referral = Referral::Instance())
            referral->ShareWhatsApp(story);
    }
};
} // namespace

void ConnectEpisodeEnd()
{
    // The ports are given plain addresses, so the adapters are static: they must live on after
    // this function returns.
    static ContentStoreService contentStore;
    static PlayerEpisodesService playerEpisodes;
    engine::Port<ContentStore>::Connect(&contentStore);
    engine::Port<PlayerEpisodes>::Connect(&playerEpisodes);
}

} // namespace quillmere
