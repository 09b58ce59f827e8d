/*
 * Loads the ids of the content a player owns and answers whether an episode may be opened. The ids
 * are the member names of one JSON document, read first through the player data store and then,
 * when that gave a readable document, asked for again directly from the backend. Both readings end
 * in ownedContent_, which the access checks search. The play callback and the waiting routine are
 * released once the second answer or its error is in.
 */
#include "account/player/player_info.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <algorithm>

namespace quillmere
{
namespace
{
constexpr const char* OwnershipKey = "ContentOwnership";

bool Offline()
{
    return InternetConnection::IsOfflineMode();
}
} // namespace

// Takes just the member names and ignores their values: {"e1":{},"e2":{}} gives e1 and e2. An
// empty object gives an empty list, while unreadable text gives nullopt, and callers treat the two
// differently.
std::optional<std::vector<std::string>> PlayerInfo::OwnedIds(const std::string& document)
{
    try
    {
        auto parsed = engine::JsonValue::Parse(document);
        if (!parsed.View().IsObject())
            throw engine::ReadError("not a JSON object");
        std::vector<std::string> ids;
        for (const auto member : parsed.View().Members())
            ids.emplace_back(member.key);
        return ids;
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError(
            std::string("[PlayerInfo.GetContentOwnershipData] The ownership document could not be "
                        "read; treating it as absent: ") +
            error.what());
        return std::nullopt;
    }
}

engine::Routine PlayerInfo::GetContentOwnershipData(std::function<void()> playCallback)
{
    if (Offline())
    {
        SmartDebug::Log(
            "[PlayerInfo.GetContentOwnershipData] Internet offline, no ownership info available.");
        // A list loaded earlier in the run stays usable offline; an empty one is set only where
        // none exists.
        if (!ownedContent_)
            ownedContent_.emplace();
        if (playCallback)
            playCallback();
        co_return;
    }
    // Held by a shared pointer, so the callback has a target of its own that does not depend on
    // this routine's frame.
    auto read = std::make_shared<UserData>();
    co_await playerData_.GetReadOnlyData({OwnershipKey}, [read](const UserData& data) { *read = data; });
    std::optional<std::vector<std::string>> owned;
    if (auto found = read->find(OwnershipKey); found != read->end())
        owned = OwnedIds(found->second);
    if (!owned)
    {
        SmartDebug::Log("[PlayerInfo.GetContentOwnershipData] No content owned.");
        ownedContent_.emplace();
        if (playCallback)
            playCallback();
        co_return;
    }
    ownedContent_ = std::move(owned);

    // Taking the function out of the shared holder lets it run at most once, even if finish is
    // called again.
    auto once = std::make_shared<std::function<void()>>(std::move(playCallback));
    auto answered = std::make_shared<bool>(false);
    auto finish = [once, answered]
    {
        *answered = true;
        if (auto callback = std::exchange(*once, {}))
            callback();
    };
    Platform::Backend().GetUserReadOnlyData(
        {.keys = std::vector<std::string>{OwnershipKey}},
        Guard(
            [this, finish](const GetUserDataResult& result)
            {
                // A missing key means nothing is owned, so the list is emptied. An unreadable
                // document changes nothing, and the list from the first read stays.
                const auto* found = result.data.Find(OwnershipKey);
                if (!found)
                    ownedContent_.emplace();
                else if (auto ids = OwnedIds(found->value))
                {
                    ownedContent_ = std::move(ids);
                    // The store's copy follows, so that a later read through it is not the stale one.
                    playerData_.SetCachedData({}, {{OwnershipKey, *found}});
                }
                // The list is already replaced here, so the callback and the event's listeners see
                // the new ownership.
                finish();
                OwnContentUpdated.Raise();
            }),
        [finish](const BackendError& error)
        {
            SmartDebug::LogError("Error when requesting readonly data: " + error.errorMessage);
            InternetConnection::ShowFatalPopup();
            finish();
        });
    // Callers wait for the refreshed ownership: a story page plays an unlocked episode only once it shows.
    co_await engine::WaitUntil{[answered] { return *answered; }};
}

bool PlayerInfo::CanAccessEpisode(const Story& story, const Episode& episode) const
{
    return episode.IsFree || OwnsEpisode(story, episode);
}

bool PlayerInfo::OwnsEpisode(const Story&, const Episode& episode) const
{
    // Ownership that has not been loaded yet counts as not owned.
    return ownedContent_ &&
           std::find(ownedContent_->begin(), ownedContent_->end(), episode.Id) != ownedContent_->end();
}

} // namespace quillmere
