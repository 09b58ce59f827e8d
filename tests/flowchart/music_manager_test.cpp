/*
 * Tests which clip the music manager plays, and how loudly, when requests repeat, overlap a fade
 * or meet the reader's volume setting. Three silent clips stand in for music; they are told apart
 * by pointer, so the checks compare what is playing with the clip that was requested. Time is
 * advanced by hand between requests, which lets a test stop in the middle of a fade and look at
 * the source.
 */
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "flowchart/runtime/music_manager.h"
#include "flowchart/runtime/verdel_manager.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using verdel::MusicManager;

namespace
{

std::shared_ptr<engine::AudioClip> Clip(const std::string& name)
{
    // Four seconds of silence: 8000 samples a second times 4 gives 32000 zero samples on one
    // channel.
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<std::int16_t>(std::size_t{8000} * 4, 0));
}

class MusicManagerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        music = verdel::VerdelManager::Instance()->GetMusicManager();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer unchecked.
        ASSERT_NE(music, nullptr);
    }
    MusicManager* music = nullptr;
    std::shared_ptr<engine::AudioClip> a = Clip("a"), b = Clip("b"), c = Clip("c");
};

TEST_F(MusicManagerTest, TheSameClipDoesNotRestartAndASilentSourceSwitchesAtOnce)
{
    music->PlayMusic(a, true, 0, 0, 0.8f);
    EXPECT_EQ(music->GetCurrentlyPlaying(), a);
    RunSeconds(0.5);
    const float at = music->MusicSource()->Time();
    // The repeated request is ignored as a whole: the position does not move and the volume stays
    // 0.8 instead of becoming 0.2.
    music->PlayMusic(a, true, 0, 0, 0.2f);
    EXPECT_FLOAT_EQ(music->MusicSource()->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->MusicSource()->Time(), at);
    // There is nothing to fade out at volume 0, so b must be current at once although a fade of
    // one second is asked for.
    music->MusicSource()->SetVolume(0);
    music->PlayMusic(b, true, 1, 0, 1);
    EXPECT_EQ(music->GetCurrentlyPlaying(), b);
}

TEST_F(MusicManagerTest, AFadedSwitchStartsTheNewClipOnceTheOldHasFaded)
{
    music->PlayMusic(a, true, 0, 0, 1);
    music->PlayMusic(b, true, 0.5f, 0, 0.7f);
    // Halfway through the fade of 0.5 seconds the old clip is still current, only quieter. After
    // 0.65 seconds in all, b plays at its own volume.
    RunSeconds(0.25);
    EXPECT_EQ(music->GetCurrentlyPlaying(), a);
    EXPECT_LT(music->MusicSource()->Volume(), 1.0f);
    RunSeconds(0.4);
    EXPECT_EQ(music->GetCurrentlyPlaying(), b);
    EXPECT_FLOAT_EQ(music->MusicSource()->Volume(), 0.7f);
}

TEST_F(MusicManagerTest, DuringAFadeTheLatestRequestWins)
{
    struct Case
    {
        const char* name;
        std::function<void()> later;
        std::shared_ptr<engine::AudioClip> expected;
    };
    const std::vector<Case> cases{
        {"stop", [&] { music->StopMusic(); }, nullptr},
        {"another clip", [&] { music->PlayMusic(c, true, 0, 0, 1); }, c},
        {"the clip still playing", [&] { music->PlayMusic(a, true, 0, 0, 1); }, a},
    };
    for (const Case& test : cases)
    {
        // Each case starts from silence; otherwise a clip left playing by the case before could
        // turn the first request into an ignored repeat.
        music->StopMusic();
        music->PlayMusic(a, true, 0, 0, 1);
        music->PlayMusic(b, true, 0.5f, 0, 1);
        // The later request arrives 0.2 seconds into the fade. The second that follows outlasts
        // the remaining 0.3, so a switch to b that was not dropped would show.
        RunSeconds(0.2);
        test.later();
        RunSeconds(1);
        EXPECT_EQ(music->GetCurrentlyPlaying(), test.expected) << test.name;
        // The fade had already lowered this clip, so asking for it again must also bring back its
        // full volume.
        if (test.expected == a)
            EXPECT_FLOAT_EQ(music->MusicSource()->Volume(), 1.0f) << test.name;
    }
}

TEST_F(MusicManagerTest, TheReadersMusicSettingMutesAndSilencesEffects)
{
    music->PlayMusic(a, true, 0, 0, 0.6f);
    music->SetMusicVolume(0);
    // A setting of 0 mutes the source without stopping it, so the music runs on unheard. A sound
    // effect asked for meanwhile is not started at all.
    EXPECT_TRUE(music->MusicSource()->Mute());
    EXPECT_TRUE(music->MusicSource()->IsPlaying());
    music->PlaySound(b, 1);
    EXPECT_EQ(music->SoundEffectSource()->OneShotsPlaying(), 0);
    music->SetMusicVolume(1);
    EXPECT_FALSE(music->MusicSource()->Mute());
    // Unmuting brings back the volume given with the clip, 0.6, and not the setting's 1.
    EXPECT_FLOAT_EQ(music->MusicSource()->Volume(), 0.6f);
    music->PlaySound(b, 1);
    EXPECT_EQ(music->SoundEffectSource()->OneShotsPlaying(), 1);
}

} // namespace
