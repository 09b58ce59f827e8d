/*
 * Loads a small scene, finds its toggle and taps it the way a player would, then checks separately
 * how arguments become options or a refusal. The scene must be registered before it can be loaded
 * by name, and frames are run before its widgets are looked up.
 */
#include "app/command_line.h"
#include "app/scratch_scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/display_fixture.h"

namespace quillmere
{
namespace
{

class ScratchScene : public testing_support::DisplayTest
{
};

TEST_F(ScratchScene, ItsWidgetsTakeTaps)
{
    RegisterScratchScene();
    engine::SceneManager::LoadSceneNow(ScratchSceneName);
    RunFrames(2);
    Shot("scratch-scene");

    auto* toggle = engine::SceneManager::FindObjectOfType<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    auto corners = toggle->Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
    glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // The corners count y upward while a tap counts it downward, so y is flipped against a height
    // of 960: a centre at y 200 is tapped at 760.
    Tap({centre.x, 960 - centre.y});
    EXPECT_FALSE(toggle->IsOn());
}

TEST(CommandLine, ReadsItsOptionsAndRefusesBadOnes)
{
    auto parsed = ParseCommandLine({"--size", "720x1280", "--verbose", "--data-dir", "/tmp/q"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->windowSize, glm::ivec2(720, 1280));
    EXPECT_TRUE(parsed.options->verbose);
    EXPECT_EQ(parsed.options->dataFolder, "/tmp/q");

    for (auto bad :
         std::vector<std::vector<std::string>>{{"--size", "wide"}, {"--no-such"}, {"--settings", "/nope"}})
    {
        auto refused = ParseCommandLine(bad);
        EXPECT_FALSE(refused.options);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.message.find('\n'), std::string::npos) << refused.message;
    }
    EXPECT_EQ(ParseCommandLine({"--help"}).exitCode, 0);
}

} // namespace
} // namespace quillmere
