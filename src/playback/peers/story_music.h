#pragma once

#include <memory>

namespace engine
{
class AudioClip;
}

namespace quillmere
{

// The runtime's music manager as the controller sees it. It connects itself as engine::Port<StoryMusic>.
class StoryMusic
{
public:
    virtual ~StoryMusic() = default;
    // The clip playing as music, to look up in the playthrough's asset tags; none when nothing plays.
    virtual const engine::AudioClip* CurrentClip() const = 0;
    // 0 mutes, 1 unmutes.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual void PlayMusic(std::shared_ptr<engine::AudioClip> clip, bool loop, float fadeSeconds,
                           float atTime, float volume) = 0;
};

} // namespace quillmere
