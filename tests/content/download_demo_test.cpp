/*
 * Clicks through the download demo's three screens (resumable, list and level) and compares the
 * files they write with the served body. The fixture publishes the file, then builds the demo on a
 * data folder of its own. Clicks raise the button's event directly, so a test decides exactly how
 * many frames pass between two actions. Transfers progress outside those clicks, which is why the
 * tests wait on each screen's state before they read a file.
 */
#include "content/demo/download_demo_view.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "episode_fixture.h"
#include "text/engine/i18n_text.h"

#include <chrono>
#include <thread>

namespace content_tests
{
namespace
{

// The demo screens over a file of the content server, downloading into a data folder of their own.
class DownloadDemoTest : public EpisodeTest
{
protected:
    void SetUp() override
    {
        EpisodeTest::SetUp();
        // The server's stall below stays well inside a transfer's stall bound.
        DownloadClient::SetTimeoutSeconds(10);
        Write("root/content/demo/big.bin", body);
        // The data folder lies one level below the test folder, which lets a test look for files
        // that escaped from it.
        demo = DownloadDemo::Build({.url = ContentUrl("/content/demo/big.bin"),
                                    .downloadLocation = "demo/resumable.bin",
                                    .dataFolder = Folder() / "data"});
        RunFrames(2);
    }

    static void Click(engine::Button* button)
    {
        // A null button ends this helper alone; the test that called it goes on with the failure
        // recorded.
        ASSERT_NE(button, nullptr);
        button->OnClick.Raise();
    }
    std::string Downloaded(const std::string& location) const
    {
        // A missing file reads as empty, so a size below the body's does not prove that a file
        // exists.
        auto bytes = engine::Files::ReadAll(Folder() / "data" / location);
        return bytes ? *bytes : std::string();
    }

    const std::string body = Pattern(400000, 5);
    DownloadDemo demo;
};

TEST_F(DownloadDemoTest, TheResumableScreenPausesCancelsAfterAskingAndResumesToTheWholeFile)
{
    testing_support::ExpectErrorLine("");
    auto& screen = *demo.resumable;
    // Paused as it starts, the transfer writes at most its first block.
    Click(screen.DownloadButton.Get());
    Click(screen.Toggle->button.Get());
    EXPECT_FALSE(screen.Toggle->IsOn);
    EXPECT_TRUE(screen.Manager().GetpauseStatus());
    EXPECT_EQ(screen.Manager().GetLogMessages(), "Download Paused");
    EXPECT_EQ(screen.CancelCaption(), "Cancel");
    // Twenty frames give a transfer that ignored the pause a chance to finish.
    RunFrames(20);
    EXPECT_FALSE(screen.Manager().GetDownloadCompletionsStatus());

    // Cancel asks first; keeping the download goes back.
    Click(screen.CancelButton.Get());
    EXPECT_TRUE(screen.CancelScreen->ActiveSelf());
    EXPECT_FALSE(screen.CancelButton->Owner().ActiveSelf());
    Click(screen.Back_Cancel.Get());
    EXPECT_FALSE(screen.CancelScreen->ActiveSelf());
    EXPECT_TRUE(screen.CancelButton->Owner().ActiveSelf());
    EXPECT_FALSE(screen.Manager().GetCancellationStatus());

    Click(screen.CancelButton.Get());
    Click(screen.CancelButton_2.Get());
    // The click only asks for the cancel; the status follows once the transfer has stopped, and
    // the caption is checked after that.
    ASSERT_TRUE(RunUntil([&] { return screen.Manager().GetCancellationStatus(); }));
    EXPECT_EQ(screen.CancelCaption(), "Resume");
    EXPECT_LT(Downloaded("demo/resumable.bin").size(), body.size());

    // After a cancel the same button resumes the file; the toggle pauses and goes on.
    Click(screen.CancelButton.Get());
    EXPECT_EQ(screen.CancelCaption(), "Cancel");
    Click(screen.Toggle->button.Get());
    EXPECT_TRUE(screen.Manager().GetpauseStatus());
    Click(screen.Toggle->button.Get());
    EXPECT_FALSE(screen.Manager().GetpauseStatus());
    ASSERT_TRUE(RunUntil([&] { return screen.Manager().GetDownloadCompletionsStatus(); }, 20000));
    RunSeconds(1);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not 400,000 random bytes.
    EXPECT_TRUE(Downloaded("demo/resumable.bin") == body) << Downloaded("demo/resumable.bin").size();
    EXPECT_FALSE(screen.CancelButton->Owner().ActiveSelf());
    EXPECT_NEAR(screen.readout.ProgressBar->Value(), 100, 5);
}

TEST_F(DownloadDemoTest, ListRowsDownloadAndLeaveAndTheLevelTileTurnsToPlay)
{
    auto& list = *demo.list;
    auto* row = list.AddDownload();
    ASSERT_NE(row, nullptr);
    RunFrames(3);
    Shot("download-demo");
    // The row removes itself some time after it completes, so a handle is kept: it turns false
    // then, where a plain pointer would dangle.
    engine::Handle<DownloadWidget> kept(*row);
    ASSERT_TRUE(RunUntil([&] { return kept && kept->Manager().GetDownloadCompletionsStatus(); }, 20000));
    EXPECT_TRUE(Downloaded("demo/row.bin") == body) << Downloaded("demo/row.bin").size();
    RunSeconds(3.5);
    EXPECT_FALSE(kept);

    testing_support::ExpectErrorLine("is not inside the data folder");
    // From the data folder this path leads to outside.bin in the test folder, which is where the
    // check below looks. A refused destination gives no row.
    list.DestinationField->SetText("../outside.bin");
    EXPECT_EQ(list.AddDownload(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "outside.bin"));

    auto& level = *demo.level;
    EXPECT_FALSE(level.ProgressBar->Owner().ActiveSelf());
    Click(level.DownloadButton.Get());
    EXPECT_TRUE(level.ProgressBar->Owner().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return level.DownloadCompletedCalled; }, 20000));
    // One more frame lets the tile change its caption and hide its bar after the completion was
    // noted.
    RunFrames(1);
    EXPECT_EQ(level.DownloadButtonText->Text(), "Play");
    EXPECT_FALSE(level.ProgressBar->Owner().ActiveSelf());
    EXPECT_TRUE(level.DownloadButton->Owner().ActiveSelf());
    EXPECT_TRUE(Downloaded("demo/level.bin") == body) << Downloaded("demo/level.bin").size();
}

} // namespace
} // namespace content_tests
