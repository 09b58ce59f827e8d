/*
 * Passes the controller's music requests on to the runtime's music manager and keeps no audio
 * state of its own. The manager is looked up afresh on each call, so once it is gone the volume
 * and play requests do nothing and CurrentClip gives null.
 */
#include "playback/controller/story_music_player.h"

#include "engine/base/port.h"
#include "flowchart/runtime/music_manager.h"
#include "flowchart/runtime/verdel_manager.h"

namespace quillmere
{
namespace
{
// None once the runtime manager is gone, at quit.
verdel::MusicManager* Music()
{
    auto* runtime = verdel::VerdelManager::Instance();
    return runtime ? runtime->GetMusicManager() : nullptr;
}
} // namespace

void StoryMusicPlayer::OnEnable()
{
    engine::Port<StoryMusic>::Connect(this);
}

void StoryMusicPlayer::OnDisable()
{
    engine::Port<StoryMusic>::Disconnect(this);
}

const engine::AudioClip* StoryMusicPlayer::CurrentClip() const
{
    auto* music = Music();
    // The pointer carries no ownership: it serves to identify the clip, as StoryAssets::TagOf does
    // by address, and does not keep it alive.
    return music ? music->GetCurrentlyPlaying().get() : nullptr;
}

void StoryMusicPlayer::SetMusicVolume(float volume)
{
    if (auto* music = Music())
        music->SetMusicVolume(volume);
}

void StoryMusicPlayer::SetSoundVolume(float volume)
{
    if (auto* music = Music())
        music->SetSoundVolume(volume);
}

void StoryMusicPlayer::PlayMusic(std::shared_ptr<engine::AudioClip> clip, bool loop, float fadeSeconds,
                                 float atTime, float volume)
{
    if (auto* music = Music())
        music->PlayMusic(clip, loop, fadeSeconds, atTime, volume);
}

} // namespace quillmere
