/*
 * Creates an object with an audio source and the manager that plays through it, then loads the
 * manager's clips from packaged sounds.
 */
#include "playback/onboarding/onboarding_voice_view.h"

#include "engine/io/resources.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "playback/onboarding/onboarding_voice_manager.h"

#include <string>

namespace quillmere
{

OnboardingVoiceManager& BuildOnboardingVoice(engine::GameObject& parent)
{
    auto& object = engine::GameObject::Create("OnboardingVoice", &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& voice = object.AddComponent<OnboardingVoiceManager>();
    voice.audioSource = &source;
    // Play compares whole tags, so these must match what callers pass, letter for letter.
    for (const char* tag : {"intro", "select_age", "continue", "select_story", "loading_story"})
    {
        const std::string path = std::string("onboarding/") + tag + ".wav";
        // Reading the file or making the clip can fail. The tag then gets no entry, and a later
        // Play of it logs an error if audio is enabled.
        if (auto bytes = engine::Resources::LoadBytes(path))
            if (auto clip = engine::AudioClip::FromBytes(path, std::move(*bytes)))
                voice.clips.push_back({tag, std::move(clip)});
    }
    return voice;
}

} // namespace quillmere
