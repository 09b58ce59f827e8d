#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace verdel
{

// Story music, ambiance and one-shot sound effects on three audio sources of the runtime manager's object,
// which survives scene changes. A music switch with a fade fades the old music out and then starts the new
// clip at once; while that fade runs, the latest request wins: a later play replaces the clip to start
// (or, naming the clip still playing, keeps it), and a stop cancels the switch.
class MusicManager : public engine::Component
{
public:
    using Action = std::function<void()>;

    void Awake() override;
    void Start() override;

    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    virtual void PlayAmbianceSound(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float volume);
    virtual void SetAudioPitch(float pitch, float duration, Action onComplete);
    virtual void SetAudioVolume(float volume, float duration, Action onComplete);
    virtual void StopMusic();
    virtual void StopAmbiance();

    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, bool loop, float fadeDuration,
                   float atTime, float volume);
    std::shared_ptr<engine::AudioClip> GetCurrentlyPlaying() const;
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    // Adds audio sources until the object has three.
    void Reset();

    engine::AudioSource* MusicSource() const { return audioSourceMusic_; }
    engine::AudioSource* AmbianceSource() const { return audioSourceAmbiance_; }
    engine::AudioSource* SoundEffectSource() const { return audioSourceSoundEffect_; }

private:
    struct Switch
    {
        std::shared_ptr<engine::AudioClip> clip;
        bool loop = true;
        float atTime = 0;
        float volume = 1;
    };
    void Apply(const Switch& next);
    void CancelSwitch();

    engine::AudioSource* audioSourceMusic_ = nullptr;
    engine::AudioSource* audioSourceAmbiance_ = nullptr;
    engine::AudioSource* audioSourceSoundEffect_ = nullptr;
    std::optional<Switch> pending_;
    float volumeBeforeFade_ = 1;
    engine::Tween fade_;
};

} // namespace verdel
