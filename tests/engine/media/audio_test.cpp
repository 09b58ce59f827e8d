/*
 * Tests sound from decoding to playback. The AudioClips tests build wave files in memory, on disk
 * and in a zip bundle, and compare the decoded clips with their source. The SilentAudio tests play
 * a clip with no device and check the position after a given stretch of engine time. The last two
 * tests ask for a particular output driver and skip when the process or the machine does not
 * provide the situation they need.
 */
#include "engine/io/asset_bundle.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_assets.h"
#include "media_fixture.h"
#include "support/log_watch.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace media_tests
{
namespace
{
using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::GameObject;

using AudioClips = MediaTest;

TEST_F(AudioClips, DecodesPcmWaveFiles)
{
    struct Case
    {
        int rate;
        int channels;
        int bits;
    };
    for (Case c : {Case{8000, 1, 16}, Case{22050, 2, 16}, Case{11025, 2, 8}})
    {
        SCOPED_TRACE(c.bits * 10 + c.channels);
        // Half a second, counted over all channels: 22050 Hz in stereo gives 11025 * 2 = 22050
        // samples.
        const int count = c.rate / 2 * c.channels;
        std::vector<std::int16_t> samples;
        samples.reserve(static_cast<std::size_t>(count));
        // The values are multiples of 256, so the 8-bit case loses nothing: sample 7 is -11008,
        // stored as -43 + 128 = 85, and (85 - 128) * 256 is -11008 again.
        for (int i = 0; i < count; ++i)
            samples.push_back(static_cast<std::int16_t>((i % 100) * 256 - 12800));
        auto clip = AudioClip::FromBytes("tone.wav", MakeWav(c.rate, c.channels, c.bits, samples));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_NEAR(clip->Length(), 0.5f, 1e-3);
        ASSERT_EQ(clip->Samples().size(), samples.size());
        EXPECT_EQ(clip->Samples()[7], samples[7]);
        // An odd index falls on the second channel in stereo, so swapped or dropped channels would
        // show.
        EXPECT_EQ(clip->Samples()[301], samples[301]);
    }
}

TEST_F(AudioClips, DamagedSoundsLogTheirNameAndGiveNoClip)
{
    testing_support::ExpectErrorLine("cannot be read");
    std::string good = ToneWav(0.2);
    EXPECT_FALSE(AudioClip::FromBytes("noise.ogg", std::string(4000, '\x5a')));
    EXPECT_TRUE(testing_support::Logged("noise.ogg"));
    // MakeWav's header takes 44 bytes, so 30 bytes end inside the format chunk.
    EXPECT_FALSE(AudioClip::FromBytes("cut.wav", good.substr(0, 30)));
    EXPECT_TRUE(testing_support::Logged("cut.wav"));
    EXPECT_FALSE(AudioClip::FromBytes("empty.mp3", ""));
    EXPECT_TRUE(testing_support::Logged("empty.mp3"));
    EXPECT_FALSE(AudioClip::FromFile(Path("absent.wav")));
    EXPECT_TRUE(testing_support::Logged("absent.wav"));
    // The uncut bytes load from a file, so the refusals above come from the damage.
    EXPECT_TRUE(AudioClip::FromFile(Write("kept.wav", good)));
}

TEST_F(AudioClips, BundlesLoadSoundEntries)
{
    engine::RegisterMediaAssets();
    Write("beep.wav", ToneWav(0.25));
    // Starts like a wave file but has no format or data chunk, so the fault shows only when the
    // entry is decoded; the bundle itself still opens.
    Write("broken.wav", "RIFF....WAVEjunk");
    auto command = "cd '" + Path("").string() + "' && zip -q sounds.bytes beep.wav broken.wav";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bundle = engine::AssetBundle::LoadFromFile(Path("sounds.bytes"));
    ASSERT_TRUE(bundle);
    auto clip = (*bundle)->LoadAsset<AudioClip>("beep.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-3);
    testing_support::ExpectErrorLine("broken.wav");
    EXPECT_FALSE((*bundle)->LoadAsset<AudioClip>("broken.wav"));
    (*bundle)->Unload(true);
}

// Gives each test a source and a one-second clip in a process without a sound device. Positions in
// the tests are therefore fractions of one second, and a clip that does not loop ends at 1.
class SilentAudio : public MediaTest
{
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        UseDrivers("none");
        // The driver choice may have been fixed by an earlier test in the same process, in which
        // case these tests would measure a real device.
        if (!AudioDevice::IsSilent())
            GTEST_SKIP() << "a sound device is already in use in this process";
        source = &GameObject::Create("speaker").AddComponent<AudioSource>();
        clip = AudioClip::FromBytes("tone.wav", ToneWav(1));
    }
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(SilentAudio, RunsWithoutADeviceAndKeepsTime)
{
    EXPECT_TRUE(testing_support::Logged("playing silently"));
    source->SetClip(clip);
    source->SetVolume(0.5f);
    source->Play();
    RunSeconds(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25, 0.02);
    source->Pause();
    RunSeconds(0.25);
    EXPECT_FALSE(source->IsPlaying());
    // The position stays where the pause left it, although another quarter of a second has passed.
    EXPECT_NEAR(source->Time(), 0.25, 0.02);
    source->Play(); // goes on from the pause
    source->SetPitch(2);
    source->SetMute(true);
    RunSeconds(0.25);
    EXPECT_TRUE(source->IsPlaying());
    // At pitch 2 the clip runs twice as fast: 0.25 + 0.25 * 2 = 0.75. Muting does not hold up the
    // time.
    EXPECT_NEAR(source->Time(), 0.75, 0.04);
    RunSeconds(0.25);
    // Another 0.25 s would lead to 1.25, past the end, so the source stops and its position
    // returns to 0.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
}

TEST_F(SilentAudio, LoopsAndOneShotsOverlap)
{
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetTime(0.75f);
    source->Play();
    auto shortClip = AudioClip::FromBytes("click.wav", ToneWav(0.1));
    source->PlayOneShot(shortClip, 0.5f);
    source->PlayOneShot(shortClip);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    RunSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    // 0.75 + 0.5 = 1.25, which wraps to 0.25 in a one-second loop. The one-shots of 0.1 s are over
    // by then.
    EXPECT_NEAR(source->Time(), 0.25, 0.03);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    source->PlayOneShot(shortClip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop ends the one-shots along with the clip.
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

// What this process writes to its standard error while it lives.
class CapturedStandardError
{
public:
    CapturedStandardError()
    {
        // Text buffered earlier goes to the real standard error and stays out of the capture.
        std::fflush(stderr);
        saved_ = dup(2);
        EXPECT_EQ(pipe(pipe_), 0);
        dup2(pipe_[1], 2);
    }
    // Puts standard error back even when a test leaves without calling Take().
    ~CapturedStandardError() { Take(); }
    // Ends the capture and returns its text. A negative saved_ marks it as ended, so later calls,
    // the destructor's included, only return the same text.
    std::string Take()
    {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        // Both write ends, this one and descriptor 2, must be closed before reading; otherwise
        // read() would wait for more and never report the end.
        close(pipe_[1]);
        char chunk[4096];
        for (ssize_t got; (got = read(pipe_[0], chunk, sizeof chunk)) > 0;)
            text_.append(chunk, static_cast<std::size_t>(got));
        close(pipe_[0]);
        return text_;
    }

private:
    int saved_ = -1;
    int pipe_[2] = {-1, -1};
    std::string text_;
};

// A machine without a sound card: the sound library and the ALSA library it tries say nothing on the
// terminal; the engine's own line tells it.
TEST_F(MediaTest, AMissingDeviceLeavesTheTerminalToUs)
{
    UseDrivers("alsa");
    CapturedStandardError captured;
    const bool silent = AudioDevice::IsSilent();
    // Taken before any check, so that the test's own messages reach the terminal.
    const std::string printed = captured.Take();
    if (!silent)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
    EXPECT_TRUE(testing_support::Logged("playing silently"));
}

TEST_F(MediaTest, PlaysOnADeviceThatHearsNothing)
{
    UseDrivers("null");
    if (AudioDevice::IsSilent())
        GTEST_SKIP() << "another sound driver choice is in force in this process";
    auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
    // Starting at second 1 leaves 4 seconds to play, so the clip cannot run out during the checks.
    source.SetClip(AudioClip::FromBytes("tone.wav", ToneWav(5)));
    source.SetSpatial(true);
    source.SetTime(1);
    source.Play();
    source.PlayOneShot(AudioClip::FromBytes("click.wav", ToneWav(0.05)));
    RunFrames(2);
    EXPECT_TRUE(source.IsPlaying());
    // Only a lower bound, since the device keeps its own time here.
    EXPECT_GE(source.Time(), 1);
    EXPECT_EQ(source.OneShotsPlaying(), 1);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
}

} // namespace
} // namespace media_tests
