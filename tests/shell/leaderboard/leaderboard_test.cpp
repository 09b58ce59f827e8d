/*
 * Checks how a board turns a list of entries into rows: which rows are taken from the pool or
 * returned to it, how they are coloured and ordered, and what a reused row must forget. The
 * fixture assembles a board by hand from bare widgets and wakes it, which fills the pool. Tests
 * then pass generated entries to Show and inspect the active rows, sometimes calling it twice so
 * that leftovers from the first showing would be seen.
 */
#include "account/leaderboard/leaderboard_entry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/leaderboard/leaderboard.h"
#include "shell/leaderboard/leaderboard_item.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/shell_fixture.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using quillmere::Leaderboard;
using quillmere::LeaderboardEntry;
using quillmere::LeaderboardItem;

const glm::vec4 First{1, 0, 0, 1};
const glm::vec4 Second{0, 1, 0, 1};
// Differs from white and from both row colours, so a check on a picture's colour cannot pass by
// mistaking one for another.
const glm::vec4 Placeholder{0.2f, 0.2f, 0.3f, 1};

// A board whose rows are bare labels and a background, with two alternating colours.
class LeaderboardTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auto& canvas = Canvas();
        auto& rows = quillmere::widgets::NewRect("Rows", canvas);
        board = &rows.Owner().AddComponent<Leaderboard>();
        board->itemsTransform = rows;
        board->itemColors = {First, Second};
        board->itemPrefab = [this](engine::RectTransform& parent) -> LeaderboardItem&
        {
            auto& row = quillmere::widgets::NewRect("Row", parent);
            auto& item = row.Owner().AddComponent<LeaderboardItem>();
            item.backgroundImage = row.Owner().AddComponent<engine::UiImage>();
            auto& picture =
                quillmere::widgets::NewRect("Picture", row).Owner().AddComponent<engine::UiImage>();
            // The placeholder colour is set on the image before the row is ever shown, and this is
            // the one place a row can learn it from.
            picture.SetColour(Placeholder);
            item.displayPicImage = picture;
            item.rankText =
                quillmere::widgets::NewRect("Rank", row).Owner().AddComponent<quillmere::I18NText>();
            item.currentUserBackgroundSprite = ownSprite;
            return item;
        };
        // Awake comes last because it builds rows through itemPrefab; the first test finds ten of
        // them before anything has been shown.
        board->Awake();
    }

    // Ranks start at 1. The default position of -1 matches no index, so no entry is marked as the
    // current player.
    static std::vector<LeaderboardEntry> Entries(int count, int currentPlayerAt = -1)
    {
        std::vector<LeaderboardEntry> entries(count);
        for (int i = 0; i < count; ++i)
        {
            entries[i].Rank = i + 1;
            entries[i].IsCurrentPlayer = i == currentPlayerAt;
        }
        return entries;
    }

    Leaderboard* board = nullptr;
    std::shared_ptr<const engine::Sprite> ownSprite = std::make_shared<const engine::Sprite>();
};

TEST_F(LeaderboardTest, AShorterBoardReturnsRowsToThePoolAndKeepsTheColoursInStep)
{
    ASSERT_EQ(board->Instances().size(), 10u);
    board->Show(Entries(10));
    EXPECT_EQ(board->PooledCount(), 0u);

    board->Show(Entries(3, 1));
    ASSERT_EQ(board->ActiveInstances().size(), 3u);
    EXPECT_EQ(board->PooledCount(), 7u);
    EXPECT_EQ(board->Instances().size(), 10u) << "rows are reused, never made anew";
    // Row 1 is the current player's: white, so that its own sprite is untinted. It still uses up
    // its turn in the alternation, so row 2 is First again and not Second.
    const std::vector<glm::vec4> colours{First, glm::vec4(1), First};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const LeaderboardItem& row = *board->ActiveInstances()[i];
        EXPECT_EQ(row.backgroundImage->Colour(), colours[i]) << i;
        EXPECT_EQ(row.backgroundImage->GetSprite(), i == 1 ? ownSprite : nullptr) << i;
        EXPECT_EQ(row.rankText->Text(), std::to_string(i + 1));
        EXPECT_TRUE(row.Owner().ActiveSelf());
        // The seven pooled rows hold sibling places 0 to 6, so the three active ones follow at 7,
        // 8 and 9.
        EXPECT_EQ(row.Owner().SiblingIndex(), static_cast<int>(7 + i)) << "rows follow the board's order";
    }
}

// A reader's picture shows in its own colours, and a pooled row that shows a reader without one goes back
// to the placeholder.
TEST_F(LeaderboardTest, APictureShowsUntintedAndARowWithoutOneGoesBackToThePlaceholder)
{
    auto entries = Entries(2);
    // A default sprite still counts as a picture, since the optional holds a value.
    entries[0].DisplayPicture = engine::Sprite{};
    board->Show(entries);
    const auto& rows = board->ActiveInstances();
    EXPECT_EQ(rows[0]->displayPicImage->Colour(), glm::vec4(1));
    EXPECT_EQ(rows[1]->displayPicImage->Colour(), Placeholder);

    // The same rows are used again, so row 0 must drop both the sprite and the white colour it had
    // a moment ago.
    board->Show(Entries(2));
    EXPECT_EQ(board->ActiveInstances()[0]->displayPicImage->Colour(), Placeholder);
    EXPECT_EQ(board->ActiveInstances()[0]->displayPicImage->GetSprite(), nullptr);
}

TEST_F(LeaderboardTest, ALongerBoardGrowsThePool)
{
    board->Show(Entries(12));
    EXPECT_EQ(board->ActiveInstances().size(), 12u);
    EXPECT_EQ(board->Instances().size(), 12u);
    // The pool grows from ten to twelve, and a new row keeps to the alternation: index 11 is odd,
    // hence Second.
    EXPECT_EQ(board->ActiveInstances()[11]->backgroundImage->Colour(), Second);
}

TEST_F(LeaderboardTest, TheHeaderReadsTheDefaultWithoutALanguage)
{
    // Neither number shows up in the title, because without a language the fixed default is
    // returned.
    EXPECT_EQ(quillmere::LeaderboardPage::HeaderTitle(2026, 3), "Leaderboard");
}

} // namespace
} // namespace shell_tests
