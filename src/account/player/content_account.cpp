/*
 * Forwards content delivery's requests to the PlayerInfo singleton and its progress store, looking
 * them up on each call so that no pointer is held here. When they are absent, progress is empty,
 * no episode counts as finished, and waiting callbacks still run so that play can go on.
 */
#include "account/player/content_account.h"

#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "engine/base/port.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

namespace quillmere
{
namespace
{
PlayerProgress* Progress()
{
    // Null both when no store is set and when it is of another type, so callers test one pointer.
    return dynamic_cast<PlayerProgress*>(PlayerInfo::PlayerProgress());
}
} // namespace

void ContentAccount::OnEnable()
{
    engine::Port<StoryProgressSource>::Connect(this);
    engine::Port<EpisodeOwnership>::Connect(this);
}

void ContentAccount::OnDisable()
{
    engine::Port<StoryProgressSource>::Disconnect(this);
    engine::Port<EpisodeOwnership>::Disconnect(this);
}

engine::Routine ContentAccount::LoadStoryProgress(const Story& story,
                                                  std::function<void(StoryProgress&)> callback)
{
    if (PlayerProgress* progress = Progress())
    {
        co_await progress->LoadStoryProgress(story, std::move(callback));
        co_return;
    }
    // Lives only until this routine ends, so the callback must not keep the reference.
    StoryProgress empty;
    callback(empty);
}

bool ContentAccount::IsFinishedEpisode(const Episode& episode) const
{
    const PlayerProgress* progress = Progress();
    return progress && progress->IsFinishedEpisode(episode);
}

void ContentAccount::RefreshWallet()
{
    // The wallet and the inventory come with the inventory's answer.
    if (PlayerInfo* player = PlayerInfo::Instance(); player && Platform::Backend().IsClientLoggedIn())
        player->GetInventory(false, nullptr);
}

void ContentAccount::EpisodeStarted()
{
    if (PlayerInfo* player = PlayerInfo::Instance())
        player->EpisodeStarted();
}

engine::Routine ContentAccount::RefreshOwnership(std::function<void()> play)
{
    if (PlayerInfo* player = PlayerInfo::Instance())
    {
        // Takes play over and runs it itself; returning afterwards keeps it from being called
        // again below.
        co_await player->GetContentOwnershipData(std::move(play));
        co_return;
    }
    if (play)
        play();
}

} // namespace quillmere
