#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace engine
{

class AudioClip;

// Plays a clip on its object: volume, pitch, loop, mute, optionally placed at the object's position, and
// one-shots that overlap it. Without a sound device everything works the same and the play position moves
// with the engine's unscaled time; with one, it follows the device. Disabling the source stops it.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume); // 0 to 1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch); // a speed factor above 0; 1 as recorded
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // Silences the source and its one-shots while keeping their volume and time.
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // Heard from the object's world position instead of as it is.
    bool Spatial() const { return spatial_; }
    void SetSpatial(bool spatial);

    // From the present time (the start after Stop or the end); a paused source goes on where it was.
    void Play();
    void Pause();
    void UnPause();
    // Back to the start; one-shots stop too.
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    // Plays a clip once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    int OneShotsPlaying() const;

    void Update() override;
    void OnDisable() override;

private:
    struct OneShot
    {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        unsigned source = 0;
        double remaining = 0; // silent: seconds left
    };

    bool Heard();
    unsigned Source();
    void ApplySettings();
    void ApplyOneShotGain(const OneShot& shot) const;
    void ReleaseDevice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool spatial_ = false;

    bool playing_ = false; // silent clock: playing or paused
    bool paused_ = false;
    double time_ = 0;
    std::vector<OneShot> oneShots_;

    unsigned source_ = 0;
    unsigned generation_ = 0;
};

} // namespace engine
