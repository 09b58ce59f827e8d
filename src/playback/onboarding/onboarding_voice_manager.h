#pragma once

#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace quillmere
{

// The spoken prompts of the first-run screens and the quick start ("intro", "select_age", "continue",
// "select_story", "loading_story"), played by tag when the configuration enables onboarding audio. A new
// prompt cuts off the one playing.
class OnboardingVoiceManager : public engine::Component
{
public:
    struct OnboardingClip
    {
        std::string tag;
        std::shared_ptr<engine::AudioClip> clip;
    };

    // The manager enabled last.
    static OnboardingVoiceManager* Instance();

    void Play(const std::string& tag);
    void Stop();

    std::vector<OnboardingClip> clips;
    engine::Handle<engine::AudioSource> audioSource;

    void OnEnable() override;

    static void Describe(engine::Type<OnboardingVoiceManager>& type) {}
};

} // namespace quillmere
