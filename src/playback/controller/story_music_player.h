#pragma once

#include "engine/scene/component.h"
#include "playback/peers/story_music.h"

namespace quillmere
{

// The story's music as the controller asks for it, played by the runtime's music manager (which lives on
// the runtime manager's object, across scenes). It connects itself as engine::Port<StoryMusic> while enabled.
class StoryMusicPlayer : public engine::Component, public StoryMusic
{
public:
    void OnEnable() override;
    void OnDisable() override;

    const engine::AudioClip* CurrentClip() const override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    void PlayMusic(std::shared_ptr<engine::AudioClip> clip, bool loop, float fadeSeconds, float atTime,
                   float volume) override;
};

} // namespace quillmere
