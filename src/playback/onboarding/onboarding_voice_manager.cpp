/*
 * Plays one onboarding clip at a time through a single audio source. OnEnable publishes the
 * manager for Instance, and Play finds the clip by tag and hands it to the source. The
 * configuration gates Play but not Stop.
 */
#include "playback/onboarding/onboarding_voice_manager.h"

#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/media/audio_source.h"

#include <algorithm>

namespace quillmere
{
namespace
{
engine::Handle<OnboardingVoiceManager>& Current()
{
    static engine::Handle<OnboardingVoiceManager> current;
    return current;
}

bool OnboardingAudioEnabled()
{
    // Audio counts as disabled until the data manager and its configuration exist; a prompt asked
    // for before then is dropped, not queued.
    DataManager* data = DataManager::Instance();
    return data && data->Config && data->Config->OnboardingAudioEnabled;
}
} // namespace

OnboardingVoiceManager* OnboardingVoiceManager::Instance()
{
    return Current().Get();
}

void OnboardingVoiceManager::OnEnable()
{
    Current() = engine::Handle<OnboardingVoiceManager>(this);
}

void OnboardingVoiceManager::Play(const std::string& tag)
{
    // Tested before the search, so a missing clip is not logged while onboarding audio is off.
    if (!OnboardingAudioEnabled())
        return;
    auto found =
        std::find_if(clips.begin(), clips.end(), [&](const OnboardingClip& c) { return c.tag == tag; });
    if (found == clips.end())
    {
        SmartDebug::LogError("[OnboardingVoiceManager.Play] Can't find clip with tag '" + tag + "'.");
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    source->Stop();
    source->SetClip(found->clip);
    source->Play();
}

void OnboardingVoiceManager::Stop()
{
    if (engine::AudioSource* source = audioSource.Get())
        source->Stop();
}

} // namespace quillmere
