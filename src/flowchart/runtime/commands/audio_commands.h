/*
 * Declares the story commands for sound. Music, ambiance and sound effects are played through the
 * shared music manager, so those commands hold clips and settings rather than sources;
 * ControlAudio names a source itself. Where a command has waitUntilFinished, it decides whether
 * the block goes on at once or is held until the sound or fade is over.
 */
#pragma once

#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace verdel
{

class MusicManager;
// The runtime manager's music manager; none once it has gone.
MusicManager* Music();

class PlayMusic : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<engine::AudioClip> musicClip;
    float volume = 1;
    // Start position in the clip; PlayMusic raises a negative one to 0.
    float atTime = 0;
    bool loop = true;
    float fadeDuration = 1;
    static void Describe(engine::Type<PlayMusic>& type);
};

class StopMusic : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<StopMusic>& type);
};

class PlaySound : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<engine::AudioClip> soundClip;
    float volume = 1;
    bool waitUntilFinished = false;
    static void Describe(engine::Type<PlaySound>& type);

protected:
    // Plays the clip and sees to Continue itself, now or later, so a caller must not continue as
    // well.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Routine ContinueAfter(double seconds);
};

class PlayRandomSound : public PlaySound
{
public:
    void OnEnter() override;
    // The candidates for the random pick; the inherited soundClip is not used by this command.
    std::vector<std::shared_ptr<engine::AudioClip>> soundClips;
    static void Describe(engine::Type<PlayRandomSound>& type);
};

class PlayAmbianceSound : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<engine::AudioClip> soundClip;
    float volume = 1;
    bool loop = true;
    static void Describe(engine::Type<PlayAmbianceSound>& type);
};

class StopAmbiance : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<StopAmbiance>& type);
};

class SetAudioVolume : public Command
{
public:
    void OnEnter() override;
    float volume = 1;
    float fadeDuration = 1;
    // Waiting is the default here, unlike for PlaySound, so the block is held for the length of
    // the fade.
    bool waitUntilFinished = true;
    static void Describe(engine::Type<SetAudioVolume>& type);
};

class SetAudioPitch : public Command
{
public:
    void OnEnter() override;
    float pitch = 1;
    float fadeDuration = 0;
    bool waitUntilFinished = true;
    static void Describe(engine::Type<SetAudioPitch>& type);
};

// A command's audio source.
struct AudioSourceData
{
    // Not owned, and null when no source was chosen; ControlAudio then just continues.
    engine::AudioSource* audioSourceVal = nullptr;
    engine::AudioSource* Value() const { return audioSourceVal; }
    static void Describe(engine::Type<AudioSourceData>& type);
};

enum class ControlAudioType
{
    // PlayOnce turns the source's loop flag off and PlayLoop turns it on, whatever it was before.
    PlayOnce = 0,
    PlayLoop = 1,
    PauseLoop = 2,
    StopLoop = 3,
    ChangeVolume = 4
};

// Acts on one audio source, not on the music manager. Playing it first stops, as a stop does, every other
// source whose object carries the same scene tag (none while its tag is "Untagged").
class ControlAudio : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    ControlAudioType control = ControlAudioType::PlayOnce;
    AudioSourceData _audioSource;
    float startVolume = 1;
    // The level to play at, the target of ChangeVolume, and the level from which the pause and
    // stop fades begin.
    float endVolume = 1;
    // Zero or less makes volume changes immediate. It also sets how long other sources with the
    // same tag take to fade out.
    float fadeDuration = 0;
    // For PlayOnce the wait lasts until the source stops playing, for the other actions until the
    // fade ends.
    bool waitUntilFinished = false;
    engine::AudioSource* audioSourceOLD = nullptr;
    static void Describe(engine::Type<ControlAudio>& type);

private:
    engine::Routine WaitUntilStopped(engine::AudioSource* source);
    void StopOthersWithTag(const engine::AudioSource& source) const;
};

} // namespace verdel
