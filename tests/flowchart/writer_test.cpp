/*
 * Tests how a line with tags is split into tokens and then written out over frames. The fixture
 * puts a recording display, a listener and a Writer on one object; its Write helper starts the
 * writing routine, and tests advance frames or time, send taps through OnNextLineEvent and compare
 * the visible text. The last tests follow tags and direct calls into the camera manager for screen
 * fades and camera shakes.
 */
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/world/camera.h"
#include "flowchart/runtime/verdel_manager.h"
#include "flowchart/runtime/writer/text_tag_parser.h"
#include "flowchart/runtime/writer/writer.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_text_destination.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

using namespace verdel;

namespace
{

// A plain display that records every text it is given.
using Display = testing_support::FakeTextDestination;

// Keeps the events in the order they arrive, with the frame number on pause and resume. Glyph and
// voiceover calls are ignored so that they do not crowd the list.
class Listener : public engine::Component, public IWriterListener
{
public:
    void OnInput() override { events.push_back("input"); }
    void OnStart(const std::shared_ptr<engine::AudioClip>&) override { events.push_back("start"); }
    void OnPause() override { events.push_back("pause@" + std::to_string(engine::Time::FrameCount())); }
    void OnResume() override { events.push_back("resume@" + std::to_string(engine::Time::FrameCount())); }
    void OnEnd(bool) override { events.push_back("end"); }
    void OnGlyph() override {}
    void OnVoiceover(const std::shared_ptr<engine::AudioClip>&) override {}
    std::vector<std::string> events;
};

class WriterTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& object = engine::GameObject::Create("Writer");
        display = &object.AddComponent<Display>();
        listener = &object.AddComponent<Listener>();
        writer = &object.AddComponent<Writer>();
        // Commas and full stops then cost no time, so the waits in a test come from its tags and
        // speed; the punctuation test sets its own pause.
        writer->punctuationPause = 0;
    }
    // The routine runs up to its first wait inside StartRoutine, so some text can be checked
    // before any frame has passed. done is cleared first because several tests write more than one
    // line.
    void Write(const std::string& line, bool waitForInput = false)
    {
        done = false;
        writer->StartRoutine(
            writer->Write(line, true, waitForInput, true, false, nullptr, [this] { done = true; }));
    }
    // The text as a reader sees it: without the hidden remainder.
    std::string Visible() const
    {
        // When nothing is hidden the marker is not found, and substr with npos returns the whole
        // text.
        const std::string& text = display->text;
        return text.substr(0, text.find("{color=#00FFFFFF}"));
    }
    Display* display = nullptr;
    Listener* listener = nullptr;
    Writer* writer = nullptr;
    bool done = false;
};

TEST(TextTagParserTest, TokensParametersAndDroppedTags)
{
    testing_support::ExpectErrorLine("never");
    // Five tokens remain: the words Hi, the wait, the wait-and-clear, the words there, and the
    // speed tag. The empty tag and the unknown one are dropped.
    const auto tokens = TextTagParser::Tokenize("Hi{w=0.5, 2}{}{nope}{wc}  there{s}");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].type, TokenType::Words);
    EXPECT_EQ(tokens[1].type, TokenType::Wait);
    // Parameters are split at the comma and lose the space around them.
    EXPECT_EQ(tokens[1].paramList, (std::vector<std::string>{"0.5", "2"}));
    EXPECT_EQ(tokens[2].type, TokenType::WaitForInputAndClear);
    // The two spaces are gone because words that follow a wait-and-clear are trimmed at the front.
    EXPECT_EQ(tokens[3].paramList[0], "there");
    EXPECT_EQ(tokens[4].type, TokenType::SpeedStart);
    EXPECT_TRUE(tokens[4].paramList.empty());
    EXPECT_TRUE(testing_support::Logged("Invalid text tag nope"));
}

TEST_F(WriterTest, AWaitTagPausesHalfASecondBetweenTheParts)
{
    // Speed 0 shows text without typing delays, so the tag's half second is the whole waiting
    // time: not over at 0.4 seconds, over at 0.6.
    writer->writingSpeed = 0;
    Write("One{w=0.5}Two");
    EXPECT_EQ(Visible(), "One");
    RunSeconds(0.4);
    EXPECT_FALSE(done);
    RunSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(display->text, "OneTwo");
    // Room for start, pause, resume and end; the outer two are checked by position.
    ASSERT_GE(listener->events.size(), 4u);
    EXPECT_EQ(listener->events.front(), "start");
    EXPECT_EQ(listener->events.back(), "end");
}

TEST_F(WriterTest, SpeedZeroOrUnparsableRevealsAtOnce)
{
    // A speed that is not a number behaves like 0, so one frame is enough for either line.
    for (const char* tag : {"{s=0}", "{s=fast}"})
    {
        Write(std::string(tag) + "All of this line");
        RunFrames(1);
        EXPECT_TRUE(done) << tag;
        EXPECT_EQ(display->text, "All of this line");
    }
}

TEST_F(WriterTest, AfterTheFirstWaitEachCharacterWaitsItsOwnTime)
{
    // Four characters' time in a frame: the frame the words start in may show a few, every later frame one.
    writer->writingSpeed = 240;
    Write("abcdefghijklmnopqrstuvwxyz");
    RunFrames(1);
    // The baseline is taken after the starting frame, whose count may vary. From there each frame
    // must add exactly one character, so time left over from a frame is not spent on further
    // characters.
    const std::size_t shown = Visible().size();
    for (int frame = 1; frame <= 4; ++frame)
    {
        RunFrames(1);
        EXPECT_EQ(Visible().size(), shown + frame) << "frame " << frame;
    }
}

TEST_F(WriterTest, ATapWhileTypingFinishesTheLineAndThenWaits)
{
    // At ten characters a second, three frames are far too short for the line, so the tap is sure
    // to arrive while it is still being typed.
    writer->writingSpeed = 10;
    Write("A long line that takes a while", true);
    RunFrames(3);
    EXPECT_NE(Visible(), "A long line that takes a while");
    // This tap is used up by finishing the line. The writer then waits for input, and a second tap
    // is needed before the completion action runs.
    writer->OnNextLineEvent();
    RunFrames(2);
    EXPECT_EQ(Visible(), "A long line that takes a while");
    EXPECT_TRUE(writer->IsWaitingForInput());
    EXPECT_FALSE(done);
    writer->OnNextLineEvent();
    RunFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, WaitAndClearTrimsTheTextThatFollows)
{
    writer->writingSpeed = 0;
    // The writer was not asked to wait at the end of the line, so the pause comes from the tag.
    // The tap clears First, and the spaces before Second are dropped with it.
    Write("First{wc}   Second");
    RunFrames(2);
    EXPECT_EQ(Visible(), "First");
    writer->OnNextLineEvent();
    RunFrames(2);
    EXPECT_EQ(display->text, "Second");
}

TEST_F(WriterTest, MarkupFollowsTheDisplaysRichTextSupport)
{
    writer->writingSpeed = 0;
    Write("a{b}bold{/b}");
    RunFrames(1);
    EXPECT_EQ(display->text, "a{b}bold{/b}");
    // Without rich text support the bold tags are left out altogether; they must not show up as
    // literal text.
    display->rich = false;
    Write("a{b}bold{/b}");
    RunFrames(1);
    EXPECT_EQ(display->text, "abold");
}

TEST_F(WriterTest, PunctuationPausesOnlyWhenTextFollows)
{
    writer->writingSpeed = 0;
    writer->punctuationPause = 0.5f;
    // Nothing follows this comma, so it causes no pause and one frame finishes the line. In the
    // next line a letter follows, so the half second applies: still waiting at 0.3 seconds,
    // finished at 0.6.
    Write("end,");
    RunFrames(1);
    EXPECT_TRUE(done);
    Write("a, b");
    RunSeconds(0.3);
    EXPECT_FALSE(done);
    RunSeconds(0.3);
    EXPECT_TRUE(done);
}

TEST_F(WriterTest, WholeWordsRevealUpToTheNextSpace)
{
    // At one character a second the first word appears whole and at once. The space and cd are
    // three more characters, which 3.1 seconds just covers.
    writer->writingSpeed = 1;
    writer->writeWholeWords = true;
    Write("ab cd");
    EXPECT_EQ(Visible(), "ab");
    RunSeconds(3.1);
    EXPECT_EQ(Visible(), "ab cd");
}

TEST_F(WriterTest, WithoutADisplayTheCompletionActionStillRuns)
{
    // This object has no display. The action has to run during StartRoutine, even with waiting for
    // input requested, or a caller that relies on it would hang.
    auto& bare = engine::GameObject::Create("Bare").AddComponent<Writer>();
    bool finished = false;
    bare.StartRoutine(bare.Write("text", true, true, true, false, nullptr, [&] { finished = true; }));
    EXPECT_TRUE(finished);
}

TEST_F(WriterTest, AFlashLightsTheScreenAndFadesBackAndAPunchShakesTheMainCamera)
{
    // An earlier test may have destroyed the manager, after which Instance() answers null; this
    // lifts that state so that the call below gets a manager.
    VerdelManager::ForgetQuitting();
    CameraManager* screen = VerdelManager::Instance()->GetCameraManager();
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    // Away from the origin, so that a shake that ends at zero instead of the starting position
    // would be noticed.
    camera.Owner().GetTransform().SetLocalPosition({1, 2, 0});
    Write("{flash=0.5}{punch=1,0.5}Bang");
    float brightest = 0;
    bool moved = false;
    // No single frame is sure to show the peak or a displacement, so the loop keeps the brightest
    // value and notes whether the camera moved at all.
    for (int frame = 0; frame < 20; ++frame)
    {
        RunFrames(1);
        brightest = std::max(brightest, screen->ScreenFadeAlpha());
        moved = moved || camera.Owner().GetTransform().LocalPosition() != glm::vec3(1, 2, 0);
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_TRUE(moved);
    // At sixty frames a second, the 80 frames so far make about 1.3 seconds, more than the full
    // second the flash needs to rise and fall.
    RunFrames(60);
    EXPECT_FLOAT_EQ(brightest = screen->ScreenFadeAlpha(), 0.0f) << "back to clear after twice the time";
    EXPECT_EQ(camera.Owner().GetTransform().LocalPosition(), glm::vec3(1, 2, 0)) << "the shake ends in place";
}

TEST_F(WriterTest, ALaterScreenFadeReplacesTheEarlierOne)
{
    VerdelManager::ForgetQuitting();
    CameraManager* screen = VerdelManager::Instance()->GetCameraManager();
    bool first = false, second = false;
    screen->Fade(1, 1, [&] { first = true; });
    RunFrames(10);
    // Starts while the first fade is under way and takes its place; the action of the replaced
    // fade is dropped, not run early.
    screen->Fade(0.25f, 0.2f, [&] { second = true; });
    // 90 frames are about 1.5 seconds, longer than the whole first fade, so its action had time to
    // run if it were still pending.
    RunFrames(90);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(screen->ScreenFadeAlpha(), 0.25f);
}

} // namespace
