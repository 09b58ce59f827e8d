/*
 * Shared set-up for the progress tests: a three-episode story, a content cache in a folder per
 * device, and a progress store handed to the player state. SetUp prepares the story and the cache,
 * but a test has to call StartPlayer before it uses progress, and Load before it relies on the
 * story's document. The remaining helpers read the backend's copy and the local file, so that a
 * test can compare them.
 */
#pragma once

#include "account/progress/player_progress.h"
#include "account_fixture.h"
#include "content/cache/cache.h"
#include "engine/io/files.h"
#include "playback/progress/progress_json.h"

namespace account_tests
{

// The account with the progress store installed, and the content cache of one device.
class ProgressTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        story.Id = "s1";
        for (const char* id : {"e1", "e2", "e3"})
        {
            Episode episode;
            episode.Id = id;
            story.Episodes.push_back(episode);
        }
        StartCache("device-1");
    }

    void TearDown() override
    {
        if (cacheObject_)
            engine::GameObject::Destroy(*cacheObject_);
        AccountTest::TearDown();
    }

    // The cache of a device: each device has a folder of its own.
    void StartCache(const std::string& device)
    {
        if (cacheObject_)
            engine::GameObject::Destroy(*cacheObject_);
        RunFrames(1);
        // The folder is set before the component is created, so that the cache starts up in the
        // right device's folder.
        Cache::SetDataFolder(folder_ / device);
        cacheObject_ = &engine::GameObject::Create("Cache");
        cache = &cacheObject_->AddComponent<Cache>();
        RunUntil([&] { return cache->IsInitialised(); });
    }

    // As after a crash: the manifest file stays as it was, unsaved changes are lost.
    void RestartCacheAfterCrash(const std::string& device)
    {
        // Path and contents are taken while the cache is still alive, since an orderly shutdown
        // may write the manifest. Whatever it leaves is then removed and the earlier text put
        // back; if there was no manifest before, none remains.
        auto path = cache->ManifestPath();
        auto kept = engine::Files::ReadAll(path);
        engine::GameObject::Destroy(*cacheObject_);
        // Cleared so that StartCache does not destroy the same object a second time.
        cacheObject_ = nullptr;
        RunFrames(1);
        std::filesystem::remove(path);
        if (kept)
            engine::Files::WriteAtomic(path, *kept);
        StartCache(device);
    }

    PlayfabFacebookAuth& StartPlayer()
    {
        auto& login = StartAccount(false);
        auto owned = std::make_unique<PlayerProgress>(*PlayerInfo::PlayerData());
        // The raw pointer is taken before ownership moves to the player state, so it must not be
        // used after a restart until StartPlayer runs again. The store is installed before the
        // login and initialisation are waited for.
        progress = owned.get();
        PlayerInfo::Instance()->SetPlayerProgress(std::move(owned));
        RunUntil([&] { return login.IsAuthenticatedWithPlayFab(); });
        WaitInitialised();
        return login;
    }

    StoryProgress& Load()
    {
        StoryProgress* loaded = nullptr;
        PlayerInfo::Instance()->StartRoutine(
            progress->LoadStoryProgress(story, [&](StoryProgress& document) { loaded = &document; }));
        RunUntil([&] { return loaded != nullptr; });
        // The reference points at the document passed to the callback, not at a copy, so later
        // changes show through it.
        return *loaded;
    }

    static EpisodeRecordSource Record(int block, int command)
    {
        // Captures by value, because the store may ask for the record after this function has
        // returned.
        return [block, command]
        {
            EpisodeProgress record;
            record.ChunkId = "main";
            record.LastBlockId = block;
            record.LastCommandId = command;
            return std::optional<EpisodeProgress>(record);
        };
    }

    // Sends the queued writes and waits for them to land.
    void Flush()
    {
        RunUntil([] { return PlayerInfo::PlayerData()->PendingWrites() == 0; });
        // An empty queue means the writes were sent; the extra time lets the replies arrive.
        RunSeconds(2);
    }

    std::optional<StoryProgress> BackendStory()
    {
        auto held = BackendUserData();
        auto found = held.find(PlayerProgress::StoryKey(story.Id));
        if (found == held.end())
            return std::nullopt;
        return ProgressJson::Read(found->second, "backend");
    }

    std::optional<std::string> LocalFile(const std::string& key)
    {
        if (!cache->IsCached(key))
            return std::nullopt;
        auto text = cache->ReadAllText(key);
        // A file that is cached but cannot be read gives the same empty answer as one that is not
        // cached.
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }

    // The index must be 0 to 2, as the lookup does no range check.
    const Episode& EpisodeAt(int index) const { return story.Episodes[std::size_t(index)]; }

    Story story;
    PlayerProgress* progress = nullptr;
    Cache* cache = nullptr;
    engine::GameObject* cacheObject_ = nullptr;
};

} // namespace account_tests
