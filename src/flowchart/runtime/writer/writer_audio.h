#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/writer/writer_listener.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace verdel
{

enum class AudioMode
{
    Beeps = 0,
    SoundEffect = 1
};

// Plays the typing sound of a writer: random beeps per glyph, a looping sound effect, or a voice-over,
// fading its source toward a target volume (a full fade takes 0.2 s). A voice-over ignores start, pause
// and resume until the next Play.
class WriterAudio : public engine::Component, public IWriterListener
{
public:
    void Awake() override;
    void Update() override;

    void OnInput() override;
    void OnStart(const std::shared_ptr<engine::AudioClip>& clip) override;
    void OnPause() override;
    void OnResume() override;
    void OnEnd(bool stopAudio) override;
    void OnGlyph() override;
    void OnVoiceover(const std::shared_ptr<engine::AudioClip>& clip) override;

    virtual void SetAudioMode(AudioMode mode) { audioMode = mode; }
    virtual void Play(const std::shared_ptr<engine::AudioClip>& clip);
    virtual void Pause();
    virtual void Stop();
    virtual void Resume();
    float GetSecondsRemaining() const;
    bool IsPlayingVoiceOver() const { return playingVoiceover_; }
    engine::AudioSource* TargetAudioSource() const { return targetAudioSource; }

    float volume = 1;
    bool loop = true;
    engine::AudioSource* targetAudioSource = nullptr;
    AudioMode audioMode = AudioMode::Beeps;
    std::vector<std::shared_ptr<engine::AudioClip>> beepSounds;
    std::shared_ptr<engine::AudioClip> soundEffect;
    std::shared_ptr<engine::AudioClip> inputSound;

    static void Describe(engine::Type<WriterAudio>& type);

private:
    float targetVolume_ = 0;
    bool playBeeps_ = false;
    bool playingVoiceover_ = false;
    double nextBeepTime_ = 0;
};

} // namespace verdel
