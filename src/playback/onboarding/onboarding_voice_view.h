#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

class OnboardingVoiceManager;

// The first run's spoken prompts with the source that speaks them, on an object of its own under `parent`:
// each tag's clip is the app's packaged sound "onboarding/" + tag + ".wav" (a missing one is left out).
OnboardingVoiceManager& BuildOnboardingVoice(engine::GameObject& parent);

} // namespace quillmere
