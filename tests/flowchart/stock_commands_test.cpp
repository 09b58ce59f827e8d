/*
 * Runs stock flowchart commands inside real blocks and checks what they leave behind in variables,
 * the preference store, audio sources and priority signals. A test adds commands and variables,
 * sets their fields, and passes the commands to Run, which puts them in a new block and executes
 * it on the fixture's flowchart. Results are read as soon as Run returns, except where a fade
 * needs time to pass. The save profile, the open preference store and the priority depth live
 * outside the flowchart, so a test that changes them has to bring them back.
 */
#include "engine/io/preference_store.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "flowchart/runtime/commands/audio_commands.h"
#include "flowchart/runtime/commands/flow_extra_commands.h"
#include "flowchart/runtime/commands/math_commands.h"
#include "flowchart/runtime/commands/variable_commands.h"
#include "flowchart_fixture.h"
#include "support/log_watch.h"

#include <filesystem>

using namespace verdel;

namespace flowchart_tests
{
namespace
{

class StockCommandsTest : public FlowchartTest
{
protected:
    // Adding the component is not enough for lookups by key: the push into Variables() is what
    // lets a text such as {$score} find it. The key is set first, so the list does not receive a
    // nameless variable.
    template <class V>
    V& Var(std::string key)
    {
        V& variable = Add<V>();
        variable.SetKey(std::move(key));
        flowchart->Variables().push_back(&variable);
        return variable;
    }
    // The commands run in the order given, and those that finish at once have finished on return,
    // which is why callers can check results on the next line.
    void Run(std::vector<Command*> commands)
    {
        Block& block = MakeBlock("Run" + std::to_string(nextId), std::move(commands));
        flowchart->ExecuteBlock(&block);
    }
};

TEST_F(StockCommandsTest, RandomIntegerNeverReachesItsMaximum)
{
    auto& out = Var<IntegerVariable>("n");
    std::set<int> seen;
    // The upper bound is exclusive, so 1 to 3 can give 1 or 2. With two equally likely values, the
    // chance that sixty draws miss one of them is about 2 in 2^60, so the exact comparison of the
    // set does not fail by luck.
    for (int i = 0; i < 60; ++i)
    {
        auto& random = Add<RandomInteger>();
        random.variable = &out;
        random.minValue.val = 1;
        random.maxValue.val = 3;
        Run({&random});
        seen.insert(out.Value());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(StockCommandsTest, FromStringTruncatesForIntegersAndWarnsOnText)
{
    auto& source = Var<StringVariable>("s");
    auto& integer = Var<IntegerVariable>("i");
    auto& real = Var<FloatVariable>("f");
    // The command is the same for both outputs; the type of the variable behind outValue decides
    // how the parsed number is stored.
    auto make = [&](Variable& out)
    {
        auto& command = Add<FromString>();
        command.sourceString = &source;
        command.outValue = &out;
        return &command;
    };
    // 3.7 tells truncation from rounding: the integer gets 3, where rounding would give 4, while
    // the float keeps the fraction.
    source.SetValue("3.7");
    Run({make(integer), make(real)});
    EXPECT_EQ(integer.Value(), 3);
    EXPECT_FLOAT_EQ(real.Value(), 3.7f);
    // Far below the 32-bit minimum of about -2.1e9, so the conversion has to stop at that minimum
    // instead of wrapping.
    source.SetValue("-1e12");
    Run({make(integer)});
    EXPECT_EQ(integer.Value(), std::numeric_limits<std::int32_t>::min());
    // The integer still holds the minimum from the step before. Finding it unchanged shows that a
    // failed parse writes nothing; a stored 0 would show up here.
    source.SetValue("three");
    Run({make(integer)});
    EXPECT_EQ(integer.Value(), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(testing_support::Logged("Failed to parse as number: three"));
}

TEST_F(StockCommandsTest, SaveKeysCarryTheProfileAndMissingKeysLoadAsDefaults)
{
    // The process id keeps test processes that run side by side out of each other's folder, and
    // the removal clears what an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("qm-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto& store = engine::PreferenceStore::Open(folder);
    auto& score = Var<IntegerVariable>("score");
    auto& flag = Var<BooleanVariable>("flag");
    score.SetValue(42);
    auto save = [&](Variable& variable, const char* key)
    {
        auto& command = Add<SaveVariable>();
        command.key.val = key;
        command.variable = &variable;
        return &command;
    };
    SetSaveProfile::SetProfile("");
    // Placeholders in the key are replaced before the key is used: score is 42, so {$score}
    // becomes 42 and the stored key ends in _42.
    Run({save(score, "{$score}")});
    EXPECT_EQ(store.GetInt("_42"), 42);
    auto& profile = Add<SetSaveProfile>();
    profile.saveProfileName = "p1";
    auto& load = Add<LoadVariable>();
    load.key.val = "absent";
    load.variable = &flag;
    // Starts as true so that the default written for the absent key, false, can be told from a
    // load that did nothing.
    flag.SetValue(true);
    // The profile command has to come first: the save after it in the same block then stores k as
    // p1_k.
    Run({&profile, save(score, "k"), &load});
    EXPECT_EQ(store.GetInt("p1_k"), 42);
    EXPECT_FALSE(flag.Value());
    auto& erase = Add<DeleteSaveKey>();
    // The key is given without its profile. p1 is still in force from the previous run, so p1_k is
    // the entry removed.
    erase.key.val = "k";
    Run({&erase});
    EXPECT_FALSE(store.HasKey("p1_k"));
    // The profile is static and would carry over into later tests. The store is closed before its
    // folder is deleted.
    SetSaveProfile::SetProfile("");
    engine::PreferenceStore::Close();
    std::filesystem::remove_all(folder);
}

TEST_F(StockCommandsTest, MathCommandsTable)
{
    struct Case
    {
        // A factory rather than a finished command, because the output variable is not created
        // until the loop reaches the case.
        std::function<MathCommand&(FloatData& out)> make;
        float expected;
    };
    std::vector<Case> cases{
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Clamp>();
             // Repeat wraps round the range: 7 less two lengths of 3 leaves 1.
             c.mode = ClampMode::Repeat;
             c.lower.val = 0;
             c.upper.val = 3;
             c.value.val = 7;
             c.outValue = out;
             return c;
         },
         1},
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Clamp>();
             // PingPong turns back at the upper end: 4 goes 3 up and 1 back down, which gives 2.
             c.mode = ClampMode::PingPong;
             c.lower.val = 0;
             c.upper.val = 3;
             c.value.val = 4;
             c.outValue = out;
             return c;
         },
         2},
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Lerp>();
             // Past the far end, and with the other fields at their defaults the result is held at
             // 1.
             c.percentage.val = 2;
             c.outValue = out;
             return c;
         },
         1},
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Map>();
             // Halfway through the default source range, so the result is 10 + 0.5 * (20 - 10) =
             // 15.
             c.value.val = 0.5f;
             c.newRangeLower.val = 10;
             c.newRangeUpper.val = 20;
             c.outValue = out;
             return c;
         },
         15},
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Sign>();
             // Zero counts as positive here: the answer is 1, not 0.
             c.inValue.val = 0;
             c.outValue = out;
             return c;
         },
         1},
        {[&](FloatData& out) -> MathCommand&
         {
             auto& c = Add<Curve>();
             c.inValue.val = 0.5f;
             c.outValue = out;
             return c;
         },
         0.5f},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        auto& out = Var<FloatVariable>("out" + std::to_string(i));
        FloatData field;
        field.ref = &out;
        MathCommand& command = cases[i].make(field);
        Run({&command});
        EXPECT_NEAR(out.Value(), cases[i].expected, 1e-5) << "case " << i;
    }
    auto& integer = Var<IntegerVariable>("int");
    auto& toInt = Add<ToInt>();
    // Too large for 32 bits, where a plain C++ cast has no defined result; the command is expected
    // to stop at the maximum, 2147483647.
    toInt.inValue.val = 1e20f;
    toInt.outValue.ref = &integer;
    Run({&toInt});
    EXPECT_EQ(integer.Value(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(StockCommandsTest, StopBlockOfABlockNotRunningOnlyContinues)
{
    auto& stop = Add<StopBlock>();
    stop.blockName.val = "Elsewhere";
    // The block exists but is not executed, so the stop command finds a name with nothing running
    // behind it and the calling block goes on to its next command.
    MakeBlock("Elsewhere", {&M("never")});
    Run({&stop, &M("after")});
    EXPECT_EQ(trace, (std::vector<std::string>{"after"}));
}

TEST_F(StockCommandsTest, PlayingAControlledSourceStopsOnlyTheOthersOfItsSceneTag)
{
    // 32000 samples at 8000 a second last four seconds, and the sources loop as well, so one that
    // falls silent within this test was stopped and did not just run out.
    auto clip =
        engine::AudioClip::FromSamples("hum", 8000, 1, std::vector<std::int16_t>(std::size_t{8000} * 4, 0));
    auto playing = [&](const char* name, const char* tag)
    {
        auto& source = engine::GameObject::Create(name).AddComponent<engine::AudioSource>();
        source.Owner().SetTag(tag);
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
        return &source;
    };
    engine::AudioSource* theme = playing("Theme", "Music");
    engine::AudioSource* rival = playing("Rival", "Music");
    engine::AudioSource* rain = playing("Rain", "Ambience");
    engine::AudioSource* loose = playing("Loose", "Untagged");
    engine::AudioSource* other = playing("Other", "Untagged");
    auto control = [&](engine::AudioSource* source, ControlAudioType type, float fade)
    {
        auto& command = Add<ControlAudio>();
        command.control = type;
        command._audioSource.audioSourceVal = source;
        command.fadeDuration = fade;
        return &command;
    };

    // After 0.25 of the 0.5 second fade the rival is quieter but still playing. At 0.6 seconds in
    // all the fade is over, the rival has stopped and the theme is at full volume.
    Run({control(theme, ControlAudioType::PlayLoop, 0.5f)});
    RunSeconds(0.25);
    EXPECT_TRUE(rival->IsPlaying());
    EXPECT_LT(rival->Volume(), 1) << "fading out as a stop does";
    RunSeconds(0.35);
    EXPECT_FALSE(rival->IsPlaying());
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_FLOAT_EQ(theme->Volume(), 1);
    EXPECT_TRUE(rain->IsPlaying()) << "another tag";

    // With no fade the effect is immediate, so no time has to pass. Loose and Other carry the same
    // tag text, so comparing tags without an exception for Untagged would stop Other.
    Run({control(rain, ControlAudioType::PlayOnce, 0), control(loose, ControlAudioType::PlayOnce, 0)});
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_TRUE(other->IsPlaying()) << "an untagged source stops nothing";
}

TEST_F(StockCommandsTest, PrioritySignalsCountDepth)
{
    int startsSeen = 0, endsSeen = 0;
    auto a = PrioritySignals::OnPriorityStart().Subscribe([&] { ++startsSeen; });
    auto b = PrioritySignals::OnPriorityEnd().Subscribe([&] { ++endsSeen; });
    auto& depth = Var<IntegerVariable>("depth");
    auto& count = Add<VerdelPriorityCount>();
    count.outVar = &depth;
    // The depth goes to 1 and 2, is read as 2, then falls to 1 and 0. Start and end are raised
    // once each for the whole nest, not once per command, and the count has to sit in the middle
    // to see the peak.
    Run({&Add<VerdelPriorityIncrease>(), &Add<VerdelPriorityIncrease>(), &count,
         &Add<VerdelPriorityDecrease>(), &Add<VerdelPriorityDecrease>()});
    EXPECT_EQ(depth.Value(), 2);
    EXPECT_EQ(startsSeen, 1);
    EXPECT_EQ(endsSeen, 1);
    EXPECT_EQ(PrioritySignals::Depth(), 0);
}

} // namespace
} // namespace flowchart_tests
